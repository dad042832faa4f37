/*
 * Turns the colour settings of a post-processing profile into shader numbers and folds them into
 * one matrix. The fields are filled first, eased towards no effect as the weight falls to 0;
 * matrix and offset are then derived from them. The step-by-step calculation reads the same
 * fields, so a change to one formula must be made in the other.
 */
#include "host/sdl/EffectGrading.h"

#include "host/PostProcessVolume.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

EffectGrading EffectGrading::of(const PostProcessProfile* p, float weight, int viewWidth) {
    EffectGrading g;
    if (p && p->colorGrading.active) {
        const ColorGradingSettings& c = p->colorGrading;
        float temp = std::clamp(c.temperature, -100.f, 100.f) / 100.f;
        float tint = std::clamp(c.tint, -100.f, 100.f) / 100.f;
        float exposure = std::exp2(std::clamp(c.postExposure, -4.f, 4.f));
        // Temperature 100 at exposure 0 gives red 1.1 and blue 0.82; tint 100 lowers green to
        // 0.92. The weight comes later.
        g.balance = {(1.f + 0.1f * temp) * exposure, (1.f - 0.08f * tint) * exposure, (1.f - 0.18f * temp) * exposure};
        if (c.colorFilterOn) {
            g.balance[0] *= c.colorFilter.r;
            g.balance[1] *= c.colorFilter.g;
            g.balance[2] *= c.colorFilter.b;
        }
        // The settings hold one row per output channel, the mixer one column per input, so this
        // transposes: mixerRed.y lands in mixer[3], what green gives red.
        const Vector3 rows[3] = {c.mixerRed, c.mixerGreen, c.mixerBlue};
        for (size_t out = 0; out < 3; ++out) {
            g.mixer[0 * 3 + out] = rows[out].x / 100.f;
            g.mixer[1 * 3 + out] = rows[out].y / 100.f;
            g.mixer[2 * 3 + out] = rows[out].z / 100.f;
        }
        // These two carry the weight already, so the easing below leaves them out.
        g.saturation = 1.f + std::clamp(c.saturation, -100.f, 100.f) / 100.f * weight;
        g.contrast = 1.f + std::clamp(c.contrast, -100.f, 100.f) / 100.f * weight;
    }
    // Eased in by the weight.
    const float identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (size_t i = 0; i < 9; ++i) g.mixer[i] = identity[i] + (g.mixer[i] - identity[i]) * weight;
    for (float& v : g.balance) v = 1.f + (v - 1.f) * weight;

    if (p) {
        // The cut ends at 0.665 at most, which keeps the cover shader's division by 1 - cut away
        // from zero. Threshold 0.9 with knee 0.5 gives 0.65 * 0.7 = 0.455.
        g.bloomCut = std::clamp(p->bloom.threshold - p->bloom.softKnee * 0.5f, 0.f, 0.95f) * 0.7f;
        g.bloomColor = p->bloom.color;
    }
    const FilmGrainSettings grain = p && p->filmGrain.active ? p->filmGrain : FilmGrainSettings{};
    g.grainPixel = std::max(1.f, grain.pixelSize * float(viewWidth) / 1280.f);
    g.grainIntensity = grain.active ? std::clamp(grain.intensity * weight, 0.f, 1.f) : 0.f;
    g.grainPattern = std::floor(std::fmod(std::fabs(grain.random), 1.f) * 64.f);
    return g;
}

namespace {
constexpr float kLuma[3] = {0.2126f, 0.7152f, 0.0722f};
}

std::array<float, 9> EffectGrading::matrix() const {
    // The mixer after the balance's gains ...
    float a[9];
    for (size_t k = 0; k < 3; ++k)
        for (size_t r = 0; r < 3; ++r) a[k * 3 + r] = mixer[k * 3 + r] * balance[k];
    // ... then saturation (towards the luma) and contrast (about the middle).
    std::array<float, 9> m{};
    for (size_t k = 0; k < 3; ++k) {
        // Luma is linear, so taking it per column here equals taking it of the mixed colour per
        // pixel.
        const float luma = kLuma[0] * a[k * 3] + kLuma[1] * a[k * 3 + 1] + kLuma[2] * a[k * 3 + 2];
        for (size_t r = 0; r < 3; ++r)
            m[k * 3 + r] = contrast * (saturation * a[k * 3 + r] + (1.f - saturation) * luma);
    }
    return m;
}

std::array<float, 3> EffectGrading::apply(std::array<float, 3> rgb) const {
    std::array<float, 3> mixed{};
    for (size_t r = 0; r < 3; ++r)
        for (size_t k = 0; k < 3; ++k) mixed[r] += mixer[k * 3 + r] * rgb[k] * balance[k];
    const float luma = kLuma[0] * mixed[0] + kLuma[1] * mixed[1] + kLuma[2] * mixed[2];
    for (float& v : mixed) v = ((luma + (v - luma) * saturation) - 0.5f) * contrast + 0.5f;
    return mixed;
}

} // namespace QuillHost
