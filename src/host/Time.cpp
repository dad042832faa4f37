#include "host/Time.h"

#include <cmath>

namespace QuillHost {

int Time::advance(float realDelta) {
    if (!(realDelta > 0.f)) realDelta = 0.f; // also catches NaN
    if (realDelta > kMaximumDeltaTime) realDelta = kMaximumDeltaTime;
    unscaledDeltaTime_ = realDelta;
    deltaTime_ = realDelta * timeScale_;
    unscaledTime_ += realDelta;
    time_ += deltaTime_;
    ++frameCount_;

    fixedAccumulator_ += deltaTime_;
    // A little slack so 0.02 + 0.02 + ... does not miss a step by rounding.
    const double step = fixedDeltaTime_;
    int due = static_cast<int>(std::floor((fixedAccumulator_ + 1e-7) / step));
    if (due < 0) due = 0;
    fixedAccumulator_ -= due * step;
    if (fixedAccumulator_ < 0.0) fixedAccumulator_ = 0.0;
    return due;
}

} // namespace QuillHost
