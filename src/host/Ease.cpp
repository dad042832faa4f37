/*
 * Turns linear progress into eased progress with one closed formula per curve. evaluateEase
 * settles both ends first, so the formulas only see t strictly between 0 and 1.
 */
#include "host/Ease.h"

#include <cmath>
#include <numbers>

namespace QuillHost {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

float outBounce(float t) {
    // Four parabolas of the same steepness. As n equals d * d, the first reaches 1 exactly at t =
    // 1/d; the later ones dip to 0.75, 0.9375 and 0.984375 and return to 1 where they meet.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
} // namespace

float evaluateEase(Ease ease, float t, float s) {
    // Clamps t and makes the ends exact: InExpo's formula alone would give about 0.001 at 0.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1.f - std::cos(t * kPi / 2.f);
    case Ease::OutSine: return std::sin(t * kPi / 2.f);
    case Ease::InOutSine: return -(std::cos(kPi * t) - 1.f) / 2.f;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1.f - (1.f - t) * (1.f - t);
    // The InOut curves join two mirrored halves at 0.5. Here 0.25 gives 0.125 and 0.75 gives
    // 0.875.
    case Ease::InOutQuad: return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return 1.f - std::pow(1.f - t, 3.f);
    case Ease::InOutCubic: return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: return 1.f - std::pow(1.f - t, 4.f);
    case Ease::InOutQuart: return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
    case Ease::InExpo: return std::pow(2.f, 10.f * t - 10.f);
    case Ease::OutExpo: return 1.f - std::pow(2.f, -10.f * t);
    case Ease::InOutExpo:
        return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
    // Dips below 0 first: with s = 1.70158, t = 0.5 gives about -0.088. Callers must accept
    // results outside 0..1.
    case Ease::InBack: return (s + 1.f) * t * t * t - s * t * t;
    case Ease::OutBack: {
        float u = t - 1.f;
        return 1.f + (s + 1.f) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
        float s2 = s * 1.525f;
        return t < 0.5f ? (std::pow(2.f * t, 2.f) * ((s2 + 1.f) * 2.f * t - s2)) / 2.f
                        : (std::pow(2.f * t - 2.f, 2.f) * ((s2 + 1.f) * (t * 2.f - 2.f) + s2) + 2.f) / 2.f;
    }
    case Ease::InElastic:
        return -std::pow(2.f, 10.f * t - 10.f) * std::sin((t * 10.f - 10.75f) * (2.f * kPi / 3.f));
    case Ease::OutElastic: return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * kPi / 3.f)) + 1.f;
    case Ease::OutBounce: return outBounce(t);
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

} // namespace QuillHost
