#pragma once
// An RGBA picture being generated (straight alpha, channels 0..1), with
// "paint through a mask" as its one drawing operation.
#include "host/Color.h"
#include "host/sdl/SpriteMask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace QuillHost {

class SpriteImage {
public:
    SpriteImage() = default;
    SpriteImage(int width, int height)
        : width_(width), height_(height), data_(size_t(width) * size_t(height), Color::clear()) {}

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    Color at(int x, int y) const { return data_[size_t(y) * size_t(width_) + size_t(x)]; }
    void set(int x, int y, Color c) { data_[size_t(y) * size_t(width_) + size_t(x)] = c; }

    // Draws colour(x, y) over the picture where the mask covers it; the
    // colour's alpha times the coverage is the opacity.
    template <typename ColourAt>
    void paint(const SpriteMask& mask, ColourAt colour) {
        const SpriteMask::Box& b = mask.bounds();
        for (int y = std::max(0, b.y0); y < std::min(height_, b.y1); ++y)
            for (int x = std::max(0, b.x0); x < std::min(width_, b.x1); ++x) {
                float m = mask.at(x, y);
                if (m <= 0.f) continue;
                Color c = colour(x, y);
                blendOver(x, y, c, m * c.a);
            }
    }
    void paintSolid(const SpriteMask& mask, Color c) {
        paint(mask, [c](int, int) { return c; });
    }
    void blendOver(int x, int y, Color c, float opacity);

    // Bytes R, G, B, A per pixel, rows top to bottom.
    std::vector<uint8_t> toBytes() const;

    // Space around the shape for its shadow, in pixels, on every side.
    int padding = 0;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> data_;
};

} // namespace QuillHost
