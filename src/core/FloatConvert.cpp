/*
 * Scales random draws, tests for zero and rounds floats. Both random helpers draw from RandomSync,
 * so each call uses up one draw.
 */
#include "core/FloatConvert.h"

#include "core/RandomSync.h"

#include <cfenv>
#include <cmath>
#include <limits>

float FloatConvert::toCCRandom01(float f) { return RandomSync::CCRANDOM_0_1() * f; }

float FloatConvert::toCCRandomMINUS11(float f) { return RandomSync::CCRANDOM_MINUS1_1() * f; }

bool FloatConvert::isZero(float f) { return f <= std::numeric_limits<float>::denorm_min(); }

bool FloatConvert::isAbsZero(float f) { return std::fabs(f) <= std::numeric_limits<float>::denorm_min(); }

namespace {
// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The caller's rounding mode is
// restored afterwards.
float roundHalfEven(float f) {
    // nearbyint follows the current rounding mode, which is to-nearest-even
    // unless someone changed it; make sure.
    int saved = std::fegetround();
    if (saved != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    float r = std::nearbyint(f);
    if (saved != FE_TONEAREST) std::fesetround(saved);
    return r;
}
} // namespace

float FloatConvert::toRound(float f, int n) {
    if (n <= 0) return roundHalfEven(f);
    // With n = 2 the scale is 20, so 1.23 becomes 24.6, rounds to 25 and returns 1.25.
    float scale = 10.f * static_cast<float>(n);
    return roundHalfEven(f * scale) / scale;
}
