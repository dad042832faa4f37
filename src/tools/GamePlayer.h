#pragma once
// Plays one game with a bot: settle, let the bot choose, carry the move
// out, again, until the battle has a result. The game is Stuck when the
// table does not settle, when nothing changes on it, or the bot finds
// nothing to do, for the no-progress limit of simulated time; also when
// moves the game called legal cannot be made three times in a row, or the
// game runs past the overall limits.
#include <iosfwd>
#include <string>

namespace QuillTools {

class Bot;
class GameObserver;
class SimGame;
class SimSession;

struct PlayLimits {
    double noProgressSeconds = 600.0;
    double maxSimSeconds = 4 * 3600.0;
    long long maxActions = 20000;
    // Where each move goes, with the table it was made on (none: nowhere).
    std::ostream* trace = nullptr;
    // Told every settled table, every move and the end (none: nobody).
    GameObserver* observer = nullptr;
};

struct GameRecord {
    // "Success", "Fail" or "Stuck".
    std::string result;
    long long actions = 0;
    // Why it was Stuck; empty otherwise.
    std::string reason;
};

// One game of a level as `play` and `balance` run it.
struct PlayedGame {
    // "Crash" when the game threw; the reason says what.
    GameRecord record;
    long long frames = 0;
    double simSeconds = 0.0;
    double wallMs = 0.0;
};

class GamePlayer {
public:
    static GameRecord play(SimSession& session, Bot& bot, const PlayLimits& limits = {});
    // A fresh session of the level with the seed, played by the named bot
    // seeded alike; the bot's trace follows limits.trace.
    static PlayedGame playFresh(SimGame& game, int level, const std::string& botName, unsigned seed,
                                const PlayLimits& limits = {});
};

} // namespace QuillTools
