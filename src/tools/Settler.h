#pragma once
// Runs frames of 1/60 s until the table settles (SettleFacts) after a frame
// in which the table state did not change by itself (at least one frame), or
// until a limit of simulated time has passed without it. A result ends it
// at once.
#include <string>

namespace QuillTools {

class SimSession;

struct SettleResult {
    bool settled = false;
    long long framesRun = 0;
    // Why the table did not settle; empty when it did.
    std::string why;
};

class Settler {
public:
    static constexpr double kLimitSeconds = 600.0;

    static SettleResult settle(SimSession& session, double limitSeconds = kLimitSeconds);
};

} // namespace QuillTools
