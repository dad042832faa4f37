#pragma once
// The per-frame numbers of the screen-effect shaders, from a profile and
// its weight: colour grading (white balance, filter, exposure, the channel
// mixer, saturation, contrast), the bloom's cut and colour, and the film
// grain. Shared by both shader passes (OpenGL 3.3 core and SDL's OpenGL
// renderer), so they look the same.
#include "host/Color.h"

#include <array>

namespace QuillHost {

struct PostProcessProfile;

struct EffectGrading {
    std::array<float, 3> balance{1.f, 1.f, 1.f};
    // Column-major: column j is what input channel j gives each output.
    std::array<float, 9> mixer{1, 0, 0, 0, 1, 0, 0, 0, 1};
    float saturation = 1.f, contrast = 1.f;
    float bloomCut = 0.f;
    Color bloomColor = Color::white();
    float grainIntensity = 0.f, grainPixel = 1.f, grainPattern = 0.f;

    // `viewWidth`: pixels across the view (grain specks scale with it).
    static EffectGrading of(const PostProcessProfile* profile, float weight, int viewWidth);

    // Balance, mixer, saturation and contrast in that order are one affine
    // map, out = matrix * in + offset (column-major, the offset the same for
    // every channel): what the shaders apply per pixel, in a few operations.
    std::array<float, 9> matrix() const;
    float offset() const { return 0.5f * (1.f - contrast); }
    // The same, step by step (what the map must equal).
    std::array<float, 3> apply(std::array<float, 3> rgb) const;
};

} // namespace QuillHost
