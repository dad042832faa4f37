/*
 * Rasterises shapes into a per-pixel coverage buffer and combines, blurs and moves such buffers.
 * Ellipses and strokes are turned into polygons, so fillPolygon does all the drawing, with addSpan
 * collecting one row at a time. A bounding box travels with the pixels and limits most loops, so
 * whatever can put cover on a new pixel must grow the box as well, or later operations will pass
 * over that pixel.
 */
#include "host/sdl/SpriteMask.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {
constexpr int kSubRows = 4;
constexpr float kPi = 3.14159265358979f;
} // namespace

std::vector<SpritePoint> ellipsePolygon(float cx, float cy, float rx, float ry, int segments) {
    std::vector<SpritePoint> out;
    out.reserve(size_t(segments));
    for (int i = 0; i < segments; ++i) {
        float a = 2.f * kPi * float(i) / float(segments);
        out.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return out;
}

void SpriteMask::include(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, width_);
    y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return;
    // An empty box is replaced rather than merged: its corners are all 0, and taking the minimum
    // with them would stretch the box to the upper left corner.
    if (box_.empty()) {
        box_ = {x0, y0, x1, y1};
        return;
    }
    box_ = {std::min(box_.x0, x0), std::min(box_.y0, y0), std::max(box_.x1, x1), std::max(box_.y1, y1)};
}

// Adds one horizontal span with exact partial cover at both ends. From 1.25 to 3.5 at weight 0.25,
// pixel 1 gets 0.1875, pixel 2 gets 0.25 and pixel 3 gets 0.125.
void SpriteMask::addSpan(std::vector<float>& row, float x0, float x1, float weight) const {
    x0 = std::max(x0, 0.f);
    x1 = std::min(x1, float(width_));
    if (x1 <= x0) return;
    int a = int(std::floor(x0));
    int b = int(std::floor(x1));
    if (a == b) {
        row[size_t(a)] += (x1 - x0) * weight;
        return;
    }
    row[size_t(a)] += (float(a + 1) - x0) * weight;
    for (int x = a + 1; x < b; ++x) row[size_t(x)] += weight;
    // A span clipped at the right edge ends at b == width_, where nothing is left to add and the
    // index would be past the row.
    if (b < width_) row[size_t(b)] += (x1 - float(b)) * weight;
}

void SpriteMask::fillPolygon(const std::vector<SpritePoint>& polygon) {
    if (polygon.size() < 3 || width_ <= 0 || height_ <= 0) return;
    float minY = polygon[0].y, maxY = polygon[0].y, minX = polygon[0].x, maxX = polygon[0].x;
    for (auto& p : polygon) {
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    int y0 = std::max(0, int(std::floor(minY)));
    int y1 = std::min(height_ - 1, int(std::ceil(maxY)));
    if (y1 < y0 || maxX < 0.f || minX >= float(width_)) return;
    // The box is half-open, hence the 1 added to the last column and row.
    include(int(std::floor(minX)), y0, int(std::ceil(maxX)) + 1, y1 + 1);
    std::vector<float> row(static_cast<size_t>(width_));
    std::vector<float> xs;
    const size_t n = polygon.size();
    for (int y = y0; y <= y1; ++y) {
        std::fill(row.begin(), row.end(), 0.f);
        bool any = false;
        for (int s = 0; s < kSubRows; ++s) {
            // Samples lie in the middle of each quarter row: 0.125, 0.375, 0.625 and 0.875 below
            // the pixel's top.
            float sy = float(y) + (float(s) + 0.5f) / kSubRows;
            xs.clear();
            for (size_t i = 0; i < n; ++i) {
                const SpritePoint& p = polygon[i];
                const SpritePoint& q = polygon[(i + 1) % n];
                // One end counts as on the line and the other does not, so a vertex shared by two
                // edges is not counted twice and crossings come in pairs. Level edges never match,
                // which also keeps the division below from being by zero.
                if ((p.y <= sy && q.y > sy) || (q.y <= sy && p.y > sy)) {
                    float t = (sy - p.y) / (q.y - p.y);
                    xs.push_back(p.x + t * (q.x - p.x));
                }
            }
            std::sort(xs.begin(), xs.end());
            // Sorted crossings are taken two by two, entering and leaving, which is the even-odd
            // rule.
            for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                addSpan(row, xs[i], xs[i + 1], 1.f / kSubRows);
                any = true;
            }
        }
        if (!any) continue;
        float* dst = &data_[size_t(y) * size_t(width_)];
        // Spans of one polygon add up in the row first, then the larger value wins, so drawing the
        // same shape twice does not thicken its soft edges.
        for (int x = 0; x < width_; ++x) dst[x] = std::max(dst[x], std::min(1.f, row[size_t(x)]));
    }
}

void SpriteMask::fillEllipse(float cx, float cy, float rx, float ry) {
    // Larger ellipses get more corners: radii of 20 and 20 give 60, while 5 and 5 would give 15
    // and are raised to 16.
    int segments = std::clamp(int((rx + ry) * 1.5f), 16, 128);
    fillPolygon(ellipsePolygon(cx, cy, rx, ry, segments));
}

void SpriteMask::strokePolyline(const std::vector<SpritePoint>& line, float width) {
    float h = width * 0.5f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        SpritePoint a = line[i], b = line[i + 1];
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // Too short to have a direction; dividing by its length would blow up.
        if (len < 1e-4f) continue;
        // Overlap the joints a little so the stroke has no gaps.
        float ux = dx / len, uy = dy / len;
        float nx = -uy * h, ny = ux * h;
        // Each end is pushed out by a quarter of the width, so a stroke 4 pixels wide gains 1
        // pixel at both ends.
        SpritePoint a2{a.x - ux * h * 0.5f, a.y - uy * h * 0.5f};
        SpritePoint b2{b.x + ux * h * 0.5f, b.y + uy * h * 0.5f};
        // Each segment is a fill of its own, so overlapping quads merge by maximum instead of
        // cancelling out under the even-odd rule.
        fillPolygon({{a2.x + nx, a2.y + ny}, {b2.x + nx, b2.y + ny}, {b2.x - nx, b2.y - ny}, {a2.x - nx, a2.y - ny}});
    }
}

namespace {
// The pixelwise operations run over the rows and columns of a box only;
// masks of other sizes (never made by the sprites) take the slow road.
template <typename Op>
void forBox(std::vector<float>& data, int width, const SpriteMask::Box& box, const std::vector<float>& other, Op op) {
    // No bounds check here: the box must fit both buffers, which holds when the two masks have the
    // same size.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            size_t i = size_t(y) * size_t(width) + size_t(x);
            data[i] = op(data[i], other[i]);
        }
}
} // namespace

void SpriteMask::unite(const SpriteMask& other) {
    if (other.width_ != width_ || other.height_ != height_) {
        for (size_t i = 0; i < data_.size() && i < other.data_.size(); ++i) data_[i] = std::max(data_[i], other.data_[i]);
        // Pairing by flat index can leave cover anywhere, so the box has to become the whole mask.
        box_ = {0, 0, width_, height_};
        return;
    }
    forBox(data_, width_, other.box_, other.data_, [](float a, float b) { return std::max(a, b); });
    include(other.box_.x0, other.box_.y0, other.box_.x1, other.box_.y1);
}

void SpriteMask::subtract(const SpriteMask& other) {
    if (other.width_ != width_ || other.height_ != height_) {
        for (size_t i = 0; i < data_.size() && i < other.data_.size(); ++i)
            data_[i] = std::max(0.f, data_[i] - other.data_[i]);
        return;
    }
    Box b{std::max(box_.x0, other.box_.x0), std::max(box_.y0, other.box_.y0), std::min(box_.x1, other.box_.x1),
          std::min(box_.y1, other.box_.y1)};
    // Only the common box matters: outside ours there is nothing to lower, outside the other there
    // is nothing to take away. Our box stays as it is, since it may be larger than the shape but
    // not smaller.
    if (!b.empty()) forBox(data_, width_, b, other.data_, [](float a, float c) { return std::max(0.f, a - c); });
}

void SpriteMask::intersect(const SpriteMask& other) {
    if (other.width_ != width_ || other.height_ != height_) {
        for (size_t i = 0; i < data_.size() && i < other.data_.size(); ++i)
            data_[i] = std::min(data_[i], other.data_[i]);
        return;
    }
    Box b{std::max(box_.x0, other.box_.x0), std::max(box_.y0, other.box_.y0), std::min(box_.x1, other.box_.x1),
          std::min(box_.y1, other.box_.y1)};
    // Outside the common box one side is 0, so the result is too.
    for (int y = box_.y0; y < box_.y1; ++y)
        for (int x = box_.x0; x < box_.x1; ++x) {
            // The walk covers our whole old box, because pixels outside the common part must be
            // cleared before the box shrinks past them.
            size_t i = size_t(y) * size_t(width_) + size_t(x);
            bool inside = x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1;
            data_[i] = inside ? std::min(data_[i], other.data_[i]) : 0.f;
        }
    box_ = b.empty() ? Box{} : b;
}

void SpriteMask::scale(float factor) {
    for (int y = box_.y0; y < box_.y1; ++y)
        for (int x = box_.x0; x < box_.x1; ++x) {
            float& v = data_[size_t(y) * size_t(width_) + size_t(x)];
            v = std::clamp(v * factor, 0.f, 1.f);
        }
}

SpriteMask SpriteMask::blurred(int radius) const {
    SpriteMask out = *this;
    if (radius <= 0 || width_ == 0 || height_ == 0 || box_.empty()) return out;
    // Three passes spread the shape by three radii; nothing changes beyond.
    out.include(box_.x0 - 3 * radius, box_.y0 - 3 * radius, box_.x1 + 3 * radius, box_.y1 + 3 * radius);
    const Box b = out.box_;
    std::vector<float> tmp(data_.size());
    // Each pass averages 2 * radius + 1 pixels: radius 2 means a window of 5 and a reach of 6
    // pixels after three passes. Cover that would spread past the mask's edge is lost.
    const float inv = 1.f / float(2 * radius + 1);
    for (int pass = 0; pass < 3; ++pass) {
        // Horizontal, then vertical, with a running sum; edges read as empty.
        for (int y = b.y0; y < b.y1; ++y) {
            const float* src = &out.data_[size_t(y) * size_t(width_)];
            float* dst = &tmp[size_t(y) * size_t(width_)];
            float sum = 0.f;
            for (int x = b.x0 - radius; x <= b.x0 + radius; ++x) sum += (x >= b.x0 && x < b.x1) ? src[x] : 0.f;
            for (int x = b.x0; x < b.x1; ++x) {
                dst[x] = sum * inv;
                // The window slides one pixel: with radius 1 at x = 5 it holds 4 to 6, so 7 comes
                // in and 4 drops out.
                int add = x + radius + 1, drop = x - radius;
                if (add < b.x1) sum += src[add];
                if (drop >= b.x0) sum -= src[drop];
            }
        }
        for (int x = b.x0; x < b.x1; ++x) {
            float sum = 0.f;
            auto src = [&](int y) { return (y >= b.y0 && y < b.y1) ? tmp[size_t(y) * size_t(width_) + size_t(x)] : 0.f; };
            for (int y = b.y0 - radius; y <= b.y0 + radius; ++y) sum += src(y);
            for (int y = b.y0; y < b.y1; ++y) {
                // Rounding in the running sum can leave it a hair below zero, hence the floor.
                // Writing back into out is fine because this pass reads only tmp.
                out.data_[size_t(y) * size_t(width_) + size_t(x)] = std::max(0.f, sum * inv);
                sum += src(y + radius + 1) - src(y - radius);
            }
        }
    }
    return out;
}

SpriteMask SpriteMask::shifted(int dx, int dy) const {
    SpriteMask out(width_, height_);
    // Walks the target pixels, clipped to the mask; ref() grows the new box as they are written.
    // What moves off the edge is gone, and shifting back does not restore it.
    for (int y = std::max(0, box_.y0 + dy); y < std::min(height_, box_.y1 + dy); ++y)
        for (int x = std::max(0, box_.x0 + dx); x < std::min(width_, box_.x1 + dx); ++x) out.ref(x, y) = at(x - dx, y - dy);
    return out;
}

float SpriteMask::coveredFraction() const {
    if (data_.empty()) return 0.f;
    size_t n = 0;
    for (float v : data_)
        if (v > 0.5f) ++n;
    return float(n) / float(data_.size());
}

} // namespace QuillHost
