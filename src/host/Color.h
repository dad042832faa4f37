/*
 * A small colour value that can be built, blended and compared at compile time. Channels are
 * stored as given, without clamping, so lerp() with t outside 0..1 runs past its two ends.
 */
#pragma once
// An RGBA colour with channels as fractions 0..1.
namespace QuillHost {

struct Color {
    float r = 1.f, g = 1.f, b = 1.f, a = 1.f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.f) : r(r_), g(g_), b(b_), a(a_) {}
    // From 0..255 channels, the way designers write them.
    static constexpr Color fromBytes(int r, int g, int b, float a = 1.f) {
        // Alpha stays a fraction while the other channels are bytes: (255, 0, 51) gives {1, 0,
        // 0.2, 1}.
        return {static_cast<float>(r) / 255.f, static_cast<float>(g) / 255.f, static_cast<float>(b) / 255.f, a};
    }
    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1.f, 1.f, 1.f, 1.f}; }
    static constexpr Color black() { return {0.f, 0.f, 0.f, 1.f}; }
    static constexpr Color clear() { return {0.f, 0.f, 0.f, 0.f}; }
};

} // namespace QuillHost
