#pragma once
// What `quill-sim play --trace` prints, for a designer to follow a game: a
// legend once, then each move in words (card names and the drag's label as
// the player reads them, in the game's language) and the table in short.
#include "core/GameVocabulary.h"

#include <string>

namespace QuillTools {

struct BotMove;
struct CardState;
struct TableState;

class TraceText {
public:
    // What the numbers of a card mean; printed once before the first move.
    static std::string legend();
    // "drag Left Hand (handL_empty) onto Typo (room2): Strike".
    static std::string move(const BotMove& move, const TableState& table);
    // "Deal, step 7 | heart: Lin Wan's Heart 10/10 | room2: Typo 1 x2 +1 r1 | ...".
    static std::string table(const TableState& table);
    // "Typo 1 x2 +1 r1": name, points (/max for the heart and the boss),
    // layers when more than one, defence, rounds counted.
    static std::string card(const CardState& card);
    // What the drag does, as the target's light says it ("Strike", "Eat").
    static std::string eventLabel(QuillFrameWork::CardEventType event);
    // The card record's name; "#id" for a record without one.
    static std::string cardName(int id);
};

} // namespace QuillTools
