/*
 * Checks that the colour grading folded into one 3x3 matrix and one offset agrees with
 * EffectGrading::apply, which serves as the reference. Each case puts its settings in a profile,
 * builds the grading at a given weight and compares the two results channel by channel. A second
 * test fixes the neutral result when there is no profile.
 */
#include "host/PostProcessVolume.h"
#include "host/sdl/EffectGrading.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using QuillHost::ColorGradingSettings;
using QuillHost::EffectGrading;
using QuillHost::PostProcessProfile;

namespace {

struct GradingCase {
    std::string name;
    ColorGradingSettings grading;
    float weight;
};

ColorGradingSettings graded(float temperature, float tint, float exposure, float saturation, float contrast) {
    ColorGradingSettings c;
    c.active = true;
    c.temperature = temperature;
    c.tint = tint;
    c.postExposure = exposure;
    c.saturation = saturation;
    c.contrast = contrast;
    return c;
}

} // namespace

// The shaders grade with the merged map; it must give what the steps give,
// for every channel of every colour, however the steps are set.
TEST(EffectGradingTest, TheMergedMapGivesWhatTheStepsGive) {
    ColorGradingSettings reddened = graded(30.f, -10.f, 0.5f, -60.f, 25.f);
    // The mixer rows are uneven on purpose of the check: a matrix read with rows and columns
    // swapped would give different numbers.
    reddened.mixerRed = {100.f, 0.f, 50.f};
    reddened.mixerGreen = {10.f, 80.f, 0.f};
    reddened.colorFilterOn = true;
    reddened.colorFilter = QuillHost::Color(1.f, 0.9f, 0.8f);
    const GradingCase cases[] = {
        {"untouched", ColorGradingSettings{}, 1.f},
        {"warm and flat", graded(60.f, 0.f, 0.f, -100.f, -40.f), 1.f},
        {"cold and punchy", graded(-80.f, 40.f, -1.f, 80.f, 90.f), 1.f},
        {"reddened, half way in", reddened, 0.5f},
        {"reddened, fully in", reddened, 1.f},
    };
    // Black leaves only the offset in the sum, and white adds up all three factors of a channel,
    // so errors in either show separately from the mixed colours.
    const std::array<float, 3> colours[] = {{0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {0.9f, 0.1f, 0.2f}, {0.3f, 0.6f, 0.05f}};
    for (const GradingCase& c : cases) {
        PostProcessProfile profile;
        profile.colorGrading = c.grading;
        const EffectGrading g = EffectGrading::of(&profile, c.weight, 1280);
        const std::array<float, 9> m = g.matrix();
        for (const auto& rgb : colours) {
            const std::array<float, 3> expected = g.apply(rgb);
            for (size_t r = 0; r < 3; ++r) {
                // The matrix is stored by input channel, three factors each: red output (r = 0)
                // takes m[0], m[3] and m[6]. The one offset is added to all three outputs.
                const float got = m[r] * rgb[0] + m[3 + r] * rgb[1] + m[6 + r] * rgb[2] + g.offset();
                EXPECT_NEAR(got, expected[r], 1e-5f) << c.name << ", channel " << r;
            }
        }
    }
}

TEST(EffectGradingTest, NoGradingLeavesThePictureAsItIs) {
    // A null profile is allowed and must give the identity matrix with offset 0, so colours pass
    // through unchanged.
    const EffectGrading g = EffectGrading::of(nullptr, 1.f, 1280);
    const std::array<float, 9> identity{1, 0, 0, 0, 1, 0, 0, 0, 1};
    const std::array<float, 9> m = g.matrix();
    for (size_t i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(m[i], identity[i]) << i;
    EXPECT_FLOAT_EQ(g.offset(), 0.f);
}
