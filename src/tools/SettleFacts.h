#pragma once
// When the table has settled: nothing moves any more and the game waits
// for the player. Either the battle has a result; or a pop-up, dialogue
// line or black mask waits for an answer (the holds such a window keeps on
// the table are its own and do not count); or the table lock is open, both
// queues are empty, the dealer is ready, no card is still coming in, and
// the player may act on the table.
#include <string>
#include <vector>

namespace QuillTools {

struct SettleFacts {
    bool hasResult = false;
    // The battle screen is there (it goes when the flow leaves the battle).
    bool battleShown = true;
    bool answerAwaited = false;
    bool tableLockOpen = true;
    // Keys holding the table lock, for the message when it never opens.
    std::vector<std::string> lockKeys;
    bool actQueueEmpty = true;
    bool workQueueEmpty = true;
    bool dealerReady = true;
    bool cardsAtRest = true;
    // The cards still coming in ("room2 1003 Enter"), for the same message.
    std::vector<std::string> comingIn;
    bool playerMayAct = false;

    bool settled() const;
    // What still keeps the table from settling, in words.
    std::string whyNotSettled() const;
};

} // namespace QuillTools
