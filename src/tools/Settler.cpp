#include "tools/Settler.h"

#include "tools/SimSession.h"
#include "tools/TableState.h"

#include <cmath>

namespace QuillTools {

// At least one frame, and the table settled only after a frame in which it
// did not change by itself: a boss that shot the rooms clear may look at rest
// in the frame it got there, and move on in the next.
SettleResult Settler::settle(SimSession& session, double limitSeconds) {
    const long long limit = static_cast<long long>(std::ceil(limitSeconds * SimSession::kFramesPerSecond));
    SettleResult result;
    TableState before = session.tableState();
    TableState after;
    while (true) {
        if (result.framesRun >= limit) {
            SettleFacts facts = session.settleFacts();
            result.why = "the table did not settle within " + std::to_string(static_cast<long long>(limitSeconds)) +
                         " simulated seconds: " +
                         (facts.settled() ? std::string("it kept changing by itself") : facts.whyNotSettled());
            return result;
        }
        session.stepFrame();
        ++result.framesRun;
        session.readTableState(after);
        SettleFacts facts = session.settleFacts();
        // A result is final: nothing after it is for the player to wait for.
        if (facts.hasResult || (facts.settled() && after == before)) {
            result.settled = true;
            return result;
        }
        std::swap(before, after);
    }
}

} // namespace QuillTools
