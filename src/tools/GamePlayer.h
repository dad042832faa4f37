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
class SimSession;

struct PlayLimits {
    double noProgressSeconds = 600.0;
    double maxSimSeconds = 4 * 3600.0;
    long long maxActions = 20000;
    // Where each move goes, with the table it was made on (none: nowhere).
    std::ostream* trace = nullptr;
};

struct GameRecord {
    // "Success", "Fail" or "Stuck".
    std::string result;
    long long actions = 0;
    // Why it was Stuck; empty otherwise.
    std::string reason;
};

class GamePlayer {
public:
    static GameRecord play(SimSession& session, Bot& bot, const PlayLimits& limits = {});
};

} // namespace QuillTools
