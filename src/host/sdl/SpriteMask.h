#pragma once
// A coverage mask (0..1 per pixel) for the generated sprites, with
// anti-aliased polygon filling and the few operations the paper looks need.
// Pixel coordinates: x right, y down, pixel centres at +0.5.
#include <cstddef>
#include <vector>

namespace QuillHost {

struct SpritePoint {
    float x = 0.f, y = 0.f;
};

class SpriteMask {
public:
    SpriteMask() = default;
    SpriteMask(int width, int height) : width_(width), height_(height), data_(size_t(width) * size_t(height), 0.f) {}

    // The box outside which every pixel is surely 0 (x0 <= x < x1, y0 <= y < y1);
    // operations work only inside it, so small shapes on large sprites are cheap.
    struct Box {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool empty() const { return x1 <= x0 || y1 <= y0; }
    };
    const Box& bounds() const { return box_; }

    int width() const { return width_; }
    int height() const { return height_; }
    float at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0.f;
        return data_[size_t(y) * size_t(width_) + size_t(x)];
    }
    float& ref(int x, int y) {
        include(x, y, x + 1, y + 1);
        return data_[size_t(y) * size_t(width_) + size_t(x)];
    }
    const std::vector<float>& data() const { return data_; }

    // Adds the polygon (even-odd rule) to the mask: coverage = max(old, new).
    void fillPolygon(const std::vector<SpritePoint>& polygon);
    void fillEllipse(float cx, float cy, float rx, float ry);
    // A stroke of a polyline as a chain of quads, width in pixels.
    void strokePolyline(const std::vector<SpritePoint>& line, float width);

    void unite(const SpriteMask& other);
    void subtract(const SpriteMask& other);
    void intersect(const SpriteMask& other);
    void scale(float factor);

    // A box blur run three times (close to a gaussian of sigma ~ radius / 1.7).
    SpriteMask blurred(int radius) const;
    SpriteMask shifted(int dx, int dy) const;
    // Fraction of pixels covered more than half (tests, sanity checks).
    float coveredFraction() const;

private:
    void include(int x0, int y0, int x1, int y1);
    void addSpan(std::vector<float>& row, float x0, float x1, float weight) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<float> data_;
    Box box_;
};

// A closed ellipse as a polygon.
std::vector<SpritePoint> ellipsePolygon(float cx, float cy, float rx, float ry, int segments = 48);

} // namespace QuillHost
