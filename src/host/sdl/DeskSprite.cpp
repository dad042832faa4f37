/*
 * Computes a desk surface pixel by pixel. Each pixel takes a wood or felt colour from seeded noise
 * at its position, which is then lit by a lamp glow depending on its place in the image. Pattern
 * sizes are given in logical units, so the grain scales with the image.
 */
#include "host/sdl/DeskSprite.h"

#include "host/sdl/PaperFinish.h"
#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {

float lampAt(float u, float v) {
    // A warm pool of light a little above the middle, falling off softly.
    float dx = (u - 0.5f) * 1.25f, dy = (v - 0.46f);
    float d = std::sqrt(dx * dx + dy * dy);
    // Light is 1.2 at the centre of the pool and falls towards 0.42; the top left corner gets
    // about 0.53.
    return 0.42f + 0.78f * std::exp(-d * d * 3.2f);
}

Color warm(Color c, float light) {
    // Red is raised and blue lowered for a warm tint; the clamp is needed because the light can
    // exceed 1.
    return {std::clamp(c.r * light * 1.04f, 0.f, 1.f), std::clamp(c.g * light * 0.97f, 0.f, 1.f),
            std::clamp(c.b * light * 0.86f, 0.f, 1.f), 1.f};
}

Color woodAt(const SpriteNoise& n, float x, float y, float unit, float plankH) {
    int plank = int(std::floor(y / plankH));
    float inPlank = y / plankH - float(plank);
    float tone = n.lattice(plank, 7) * 0.25f;
    // Shifts each plank's grain sideways by its own amount, so it does not run on across a seam.
    float shiftX = n.lattice(plank, 3) * 4000.f;
    float gx = (x + shiftX) / unit;
    float gy = y / unit;
    float warp = n.fractal(gx / 260.f, gy / 40.f, 2) * 30.f;
    float rings = 0.5f + 0.5f * std::sin((gy + warp) * 0.55f + n.value(gx / 90.f, gy / 9.f) * 4.f);
    float streak = n.fractal(gx / 140.f, gy / 2.2f, 2);
    Color dark(0.13f, 0.08f, 0.05f), mid(0.27f, 0.17f, 0.1f);
    Color c = mixColor(dark, mid, 0.35f + tone + 0.35f * streak - 0.2f * rings * rings);
    // The seam between planks.
    float seam = std::min(inPlank, 1.f - inPlank) * plankH / unit;
    // Darkens to 0.35 right at the seam and eases to 0.8 at 1.4 units away.
    if (seam < 1.4f) c = shadeColor(c, 0.35f + 0.45f * seam / 1.4f);
    return c;
}

Color feltAt(const SpriteNoise& n, float x, float y, float unit) {
    float fine = n.value(x / unit / 0.9f, y / unit / 0.9f);
    float broad = n.fractal(x / unit / 60.f, y / unit / 60.f, 3);
    Color base(0.12f, 0.23f, 0.17f);
    return shadeColor(base, 0.85f + 0.25f * broad + 0.12f * (fine - 0.5f));
}

} // namespace

bool DeskSprite::knowsStyle(std::string_view style) { return style == "wood" || style == "felt"; }

SpriteImage DeskSprite::generate(std::string_view style, std::string_view seedName, int w, int h) {
    SpriteImage img(std::max(1, w), std::max(1, h));
    SpriteNoise n(SpriteNoise::seedOf(seedName));
    // One logical unit in pixels, taking the long side as 1280 units.
    float unit = float(std::max(w, h)) / 1280.f;
    // Any style other than "felt" is drawn as wood.
    bool felt = style == "felt";
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            float fx = float(x), fy = float(y);
            Color c = felt ? feltAt(n, fx, fy, unit) : woodAt(n, fx, fy, unit, 150.f * unit);
            float light = lampAt(fx / float(img.width()), fy / float(img.height()));
            img.set(x, y, warm(c, light));
        }
    return img;
}

} // namespace QuillHost
