/*
 * Composites straight-alpha colours onto a float picture and turns the finished picture into 8-bit
 * RGBA, clamping and rounding each channel on the way out.
 */
#include "host/sdl/SpriteImage.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

void SpriteImage::blendOver(int x, int y, Color c, float opacity) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    opacity = std::clamp(opacity, 0.f, 1.f);
    if (opacity <= 0.f) return;
    Color& d = data_[size_t(y) * size_t(width_) + size_t(x)];
    float outA = opacity + d.a * (1.f - opacity);
    if (outA <= 1e-6f) {
        d = Color::clear();
        return;
    }
    // The old colour counts only as far as it still shows through. Opacity 0.5 over alpha 0.5
    // gives outA 0.75 and keep 0.25, so the new colour weighs two thirds.
    float keep = d.a * (1.f - opacity);
    d.r = (c.r * opacity + d.r * keep) / outA;
    d.g = (c.g * opacity + d.g * keep) / outA;
    d.b = (c.b * opacity + d.b * keep) / outA;
    d.a = outA;
}

std::vector<uint8_t> SpriteImage::toBytes() const {
    std::vector<uint8_t> out(data_.size() * 4);
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    for (size_t i = 0; i < data_.size(); ++i) {
        out[i * 4 + 0] = byte(data_[i].r);
        out[i * 4 + 1] = byte(data_[i].g);
        out[i * 4 + 2] = byte(data_[i].b);
        out[i * 4 + 3] = byte(data_[i].a);
    }
    return out;
}

} // namespace QuillHost
