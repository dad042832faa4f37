#pragma once
// Watches a game the runner plays: each table it settled on and each move
// made on it. The balance report counts what it sees this way.
#include "tools/TableState.h"

namespace QuillTools {

struct BotMove;
struct GameRecord;

class GameObserver {
public:
    virtual ~GameObserver() = default;
    // The table came to rest (before the bot looks at it).
    virtual void settled(const TableState& state) = 0;
    // A move is about to be made on the table the bot saw.
    virtual void moving(const BotMove& move, const TableState& state) = 0;
    // The game is over; last is the table it ended on.
    virtual void finished(const GameRecord& record, const TableState& last) = 0;
};

} // namespace QuillTools
