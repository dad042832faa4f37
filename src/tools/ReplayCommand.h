#pragma once
// `quill-sim replay FILE [--resources DIR]`: plays a recorded battle (the
// desktop game keeps them in its data folder; `quill-sim play --record`
// writes them) from its seed with its moves, and compares the table it
// ends on with the recorded end. One JSON line:
//
//   {"replay":"FILE","level":1,"seed":7,"moves":42,"made":42,"result":"Success","same":true}
//
// Exit 0 when the end is the recorded one, 1 when it differs or a move
// could not be made (the reason on standard error), 2 for a file that is
// not a replay, a replay that cannot be played, or a bad resource folder.
#include "battle_screen/BattleReplay.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace QuillTools {

class SimGame;
class SimSession;

class ReplayCommand {
public:
    static void addTo(CLI::App& app, int& exitCode);
    static int run(const std::string& path, const std::string& resources, SimGame& game, std::ostream& out,
                   std::ostream& err);
    // Plays the replay's moves on a session of its level and seed; the end
    // it reached, or none with the reason in problem.
    static std::optional<ReplayEnd> play(const BattleReplay& replay, SimSession& session, std::string& problem,
                                         size_t& made);

    // The replay of the battle the runner played last: the running one
    // (ended on its table as it is now), else the last that finished.
    static std::optional<BattleReplay> lastBattle();
};

} // namespace QuillTools
