#pragma once
// The player's plain moves on a foreseen table, played by the plain rules
// without asking the game: blows of the tools in hand, bare-handed fights,
// heals from the front rooms and tools taken up, each followed by the
// lunges its action sets off and the cards moving up from the waiting
// places. Skills are left out. The greedy bot uses it to look one move
// further than the game's preview reaches.
#include "tools/TableOutlook.h"

#include <functional>
#include <vector>

namespace QuillTools {

class NextMoves {
public:
    // The tables after each plain move that can be made on this one.
    static std::vector<TableState> after(const TableState& table, const RecordLookup& records);
    // The same tables, each shown to visit in turn in one scratch table
    // (valid only during the call): the bot weighs hundreds of them a move,
    // and a table copied into an earlier one's room allocates nearly nothing.
    static void forEachAfter(const TableState& table, const RecordLookup& records, TableState& scratch,
                             const std::function<void(const TableState&)>& visit);
};

} // namespace QuillTools
