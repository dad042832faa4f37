#pragma once
// Where the runner's games come from: a resource folder made ready once,
// then one fresh session per game. The game's own headless set-up
// implements it; tests give fakes.
#include "tools/SimSession.h"

#include <memory>
#include <string>
#include <vector>

namespace QuillTools {

class SimGame {
public:
    virtual ~SimGame() = default;
    // Loads the folder's tables; SimInputError when it is not a usable
    // resource folder. A tables folder (may be empty) holds Data/Parm and
    // Data/Text files that stand in for the resource folder's own.
    virtual void prepare(const std::string& resourcesDir, const std::string& tablesDir) = 0;
    // SimInputError when the level has no desk events.
    virtual void checkLevel(int level) = 0;
    // The levels the tables hold, in ascending order (after prepare).
    virtual std::vector<int> levels() { return {}; }
    // A new game of the level with the random source seeded.
    virtual std::unique_ptr<SimSession> start(int level, unsigned seed) = 0;
    // A new game on the real start screen, nights up to `unlocked` open;
    // none where the game has no start screen (fakes).
    virtual std::unique_ptr<SimSession> startAtStartScreen(unsigned seed, int unlocked) {
        (void)seed;
        (void)unlocked;
        return nullptr;
    }
};

} // namespace QuillTools
