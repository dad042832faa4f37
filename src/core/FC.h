/*
 * Pi with its common multiples and fractions, all derived from PI at compile time.
 */
#pragma once
// Shared float constants.
struct FC {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float PIX2 = 2.f * PI;
    static constexpr float PIX4 = 4.f * PI;
    static constexpr float PI_2 = PI / 2.f;
    static constexpr float PI_4 = PI / 4.f;
};
