/*
 * Picks a move by what the session awaits: text waits first, then a random pop-up button, else a
 * random legal drag.
 */
#include "tools/RandomBot.h"

namespace QuillTools {

BotMove RandomBot::next(SimSession& session) {
    Awaited awaited = session.awaited();
    BotMove move;
    if (answerTextWaits(session, awaited, move)) return move;
    if (awaited == Awaited::CardChoice || awaited == Awaited::Question) {
        std::vector<int> buttons = session.popupButtons();
        // pick needs a non-empty list, since size() - 1 would wrap round on an empty one.
        return buttons.empty() ? BotMove{} : BotMove::chooseMove(pick(buttons));
    }
    std::vector<DragOption> drags = session.legalDrags();
    return drags.empty() ? BotMove{} : BotMove::dragMove(pick(drags));
}

} // namespace QuillTools
