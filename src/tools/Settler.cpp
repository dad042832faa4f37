#include "tools/Settler.h"

#include "tools/SimSession.h"

#include <cmath>

namespace QuillTools {

SettleResult Settler::settle(SimSession& session, double limitSeconds) {
    const long long limit = static_cast<long long>(std::ceil(limitSeconds * SimSession::kFramesPerSecond));
    SettleResult result;
    while (true) {
        SettleFacts facts = session.settleFacts();
        if (facts.settled()) {
            result.settled = true;
            return result;
        }
        if (result.framesRun >= limit) {
            result.why = "the table did not settle within " + std::to_string(static_cast<long long>(limitSeconds)) +
                         " simulated seconds: " + facts.whyNotSettled();
            return result;
        }
        session.stepFrame();
        ++result.framesRun;
    }
}

} // namespace QuillTools
