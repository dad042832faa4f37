#pragma once
// When the table has settled: nothing moves any more and the game waits
// for the player. Either the battle has a result; or a pop-up, dialogue
// line or black mask waits for an answer and nothing flies or counts down
// under it (the holds such a window keeps on the table are its own and do
// not count; a card dying under a loot choice does); or the table is at rest
// (battle/TableRest.h) and the player may act on the table. The settle rule
// (Settler) asks this after a frame in which the table did not change.
#include <string>
#include <vector>

namespace QuillTools {

struct SettleFacts {
    bool hasResult = false;
    // The battle screen is there (it goes when the flow leaves the battle).
    bool battleShown = true;
    bool answerAwaited = false;
    // The window on top reads its keys (a moment after it takes the focus).
    bool topWindowTakesKeys = true;
    bool tableLockOpen = true;
    // Keys holding the table lock, for the message when it never opens.
    std::vector<std::string> lockKeys;
    bool actQueueEmpty = true;
    bool workQueueEmpty = true;
    bool dealerReady = true;
    // No projectile flies, no table timer runs and no strike runs.
    bool nothingInFlight = true;
    // Every card rests (TableRest: in Stay, or a boss waiting for the rooms
    // to be cleared while a room still holds a card).
    bool cardsAtRest = true;
    // The cards that do not rest yet ("room2 1003 Enter"), for the same message.
    std::vector<std::string> comingIn;
    bool playerMayAct = false;

    bool settled() const;
    // What still keeps the table from settling, in words.
    std::string whyNotSettled() const;
};

} // namespace QuillTools
