/*
 * Decides from one snapshot of facts whether the table has come to rest, and puts the obstacle
 * into words when it has not. Both methods read the same fields, so a condition added to settled()
 * needs a matching reason in whyNotSettled(), or the message falls through to the last, general
 * one.
 */
#include "tools/SettleFacts.h"

namespace QuillTools {

bool SettleFacts::settled() const {
    if (hasResult) return true;
    if (!topWindowTakesKeys) return false;
    // An awaited answer skips the lock, queue and card checks below, so only things in flight can
    // delay it.
    if (answerAwaited) return nothingInFlight;
    return battleShown && tableLockOpen && actQueueEmpty && workQueueEmpty && dealerReady && nothingInFlight &&
           cardsAtRest && playerMayAct;
}

std::string SettleFacts::whyNotSettled() const {
    if (settled()) return "settled";
    std::vector<std::string> reasons;
    if (!battleShown) return "there is no battle screen, and no result";
    if (!topWindowTakesKeys) return "the window on top does not read its keys yet";
    if (answerAwaited) return "a window waits for an answer, but a projectile, a strike or a table timer is still running";
    if (!tableLockOpen) {
        std::string keys;
        for (auto& k : lockKeys) keys += (keys.empty() ? "" : ", ") + k;
        reasons.push_back("the table lock is held" + (keys.empty() ? std::string() : " by " + keys));
    }
    if (!actQueueEmpty) reasons.push_back("player actions are queued");
    if (!workQueueEmpty) reasons.push_back("exclusive work is queued");
    if (!dealerReady) reasons.push_back("the dealer is not ready");
    if (!nothingInFlight) reasons.push_back("a projectile, a strike or a table timer is still running");
    if (!cardsAtRest) {
        std::string cards;
        for (auto& c : comingIn) cards += (cards.empty() ? "" : ", ") + c;
        reasons.push_back("a card does not rest yet" + (cards.empty() ? std::string() : " (" + cards + ")"));
    }
    // With every other condition ruled out above, only playerMayAct can be false here.
    if (reasons.empty()) reasons.push_back("the player has nothing to do and nothing waits for an answer");
    std::string out;
    for (auto& r : reasons) out += (out.empty() ? "" : "; ") + r;
    return out;
}

} // namespace QuillTools
