/*
 * Turns a pixel box into the list of points that runs along the edge of a piece of paper. Sizes
 * given in units pass through px(), while box coordinates are already pixels with y pointing down,
 * so the shapes run clockwise on screen. The lists are open: a mask fill needs no closing point,
 * but a caller that strokes one has to append the first point again. Except for rounded, the
 * shapes draw from the noise source passed in by reference, so a result depends on what was drawn
 * from it before.
 */
#include "host/sdl/PaperOutline.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {
constexpr float kPi = 3.14159265358979f;

// Walks the box clockwise (in image space: top edge left to right first),
// calling f(point, inward normal, distance along) every `step` pixels.
template <typename F>
void walkBox(const PixelBox& b, float step, F f) {
    struct Edge {
        SpritePoint from, to, inward;
    };
    const Edge edges[4] = {
        {{b.x0, b.y0}, {b.x1, b.y0}, {0.f, 1.f}},
        {{b.x1, b.y0}, {b.x1, b.y1}, {-1.f, 0.f}},
        {{b.x1, b.y1}, {b.x0, b.y1}, {0.f, -1.f}},
        {{b.x0, b.y1}, {b.x0, b.y0}, {1.f, 0.f}},
    };
    float along = 0.f;
    for (const Edge& e : edges) {
        float len = std::hypot(e.to.x - e.from.x, e.to.y - e.from.y);
        // Rounding down makes the real spacing a little wider than step: a 100 px edge with step
        // 1.3 gets 76 points, 1.316 px apart. The minimum of 1 keeps the corner of an edge shorter
        // than step.
        int n = std::max(1, int(len / step));
        // The end of an edge is left out because the next edge starts with it, so no corner comes
        // twice.
        for (int i = 0; i < n; ++i) {
            float t = float(i) / float(n);
            f(SpritePoint{e.from.x + (e.to.x - e.from.x) * t, e.from.y + (e.to.y - e.from.y) * t}, e.inward,
              along + len * t);
        }
        along += len;
    }
}
} // namespace

std::vector<SpritePoint> PaperOutline::torn(const PixelBox& box, float depth) {
    std::vector<SpritePoint> out;
    const float step = std::max(1.f, px(1.3f));
    // A random start on the noise line gives two boxes of equal size different tears.
    const float phase = noise_.range(0.f, 1000.f);
    walkBox(box, step, [&](SpritePoint p, SpritePoint n, float along) {
        // Distance is turned back into units here, so the waves keep their length relative to the
        // piece at any resolution.
        float t = along / ppu_ + phase;
        // Broad waves, finer fibres, and now and then a deeper bite.
        float broad = noise_.line(t / 11.f);
        float fine = noise_.line(t / 2.1f + 50.f);
        // The fourth power flattens middling noise, 0.5 becoming 0.06, so only high peaks bite
        // noticeably.
        float bite = std::pow(noise_.line(t / 5.f + 200.f), 4.f);
        float d = depth * (0.55f * broad + 0.3f * fine + 0.6f * bite);
        // The weights add up to 1.45, so this cap matters where peaks coincide: a depth of 2.6
        // never cuts deeper than 3.12 units.
        d = std::min(d, depth * 1.2f);
        out.push_back({p.x + n.x * px(d), p.y + n.y * px(d)});
    });
    return out;
}

// Visits the corners clockwise, giving each one or two points and then the kinks of the edge that
// leaves it. Both sides of the box must be longer than zero, since edge lengths are divisors here.
std::vector<SpritePoint> PaperOutline::scissor(const PixelBox& box) {
    std::vector<SpritePoint> corners[4];
    const SpritePoint c[4] = {{box.x0, box.y0}, {box.x1, box.y0}, {box.x1, box.y1}, {box.x0, box.y1}};
    const SpritePoint inward[4] = {{1.f, 1.f}, {-1.f, 1.f}, {-1.f, -1.f}, {1.f, -1.f}};
    std::vector<SpritePoint> out;
    for (int i = 0; i < 4; ++i) {
        const SpritePoint a = c[i];
        const SpritePoint b = c[(i + 1) % 4];
        // A corner is nudged in and usually clipped by a tiny cut.
        float nx = inward[i].x * px(noise_.range(0.f, 1.2f));
        float ny = inward[i].y * px(noise_.range(0.f, 1.2f));
        float clip = noise_.uniform() < 0.7f ? px(noise_.range(0.6f, 2.4f)) : 0.f;
        float ex = (b.x - a.x), ey = (b.y - a.y);
        float len = std::hypot(ex, ey);
        float ux = ex / len, uy = ey / len;
        if (clip > 0.f) {
            // Back along the previous edge, then forward along this one.
            const SpritePoint prev = c[(i + 3) % 4];
            // Subtracting the unit vector of the arriving edge steps back from the corner, so the
            // two points replace the tip with a short slanted cut.
            float px0 = a.x - prev.x, py0 = a.y - prev.y;
            float plen = std::hypot(px0, py0);
            out.push_back({a.x + nx - px0 / plen * clip, a.y + ny - py0 / plen * clip});
            out.push_back({a.x + nx + ux * clip, a.y + ny + uy * clip});
        } else {
            out.push_back({a.x + nx, a.y + ny});
        }
        // Kinks along the edge: the scissors were opened and closed again.
        int kinks = noise_.rangeInt(1, 3);
        float normalX = -uy, normalY = ux; // points inward for a clockwise box in image space
        for (int k = 1; k <= kinks; ++k) {
            // The jitter of 0.3 is less than half the spacing, so kinks stay in order: with three,
            // t lies in 0.175 to 0.325, 0.425 to 0.575 and 0.675 to 0.825.
            float t = (float(k) + noise_.range(-0.3f, 0.3f)) / float(kinks + 1);
            float d = px(noise_.range(0.f, 0.9f));
            out.push_back({a.x + ex * t + normalX * d, a.y + ey * t + normalY * d});
        }
    }
    return out;
}

std::vector<SpritePoint> PaperOutline::rounded(const PixelBox& box, float radius) {
    // Limiting the radius to half the shorter side keeps neighbouring arcs from crossing.
    float r = std::min({px(radius), box.width() * 0.5f, box.height() * 0.5f});
    std::vector<SpritePoint> out;
    const SpritePoint centres[4] = {
        {box.x1 - r, box.y0 + r}, {box.x1 - r, box.y1 - r}, {box.x0 + r, box.y1 - r}, {box.x0 + r, box.y0 + r}};
    // With y pointing down, minus a quarter turn is straight up, so the first arc goes from the
    // top edge round to the right edge. The order must match centres.
    const float start[4] = {-kPi / 2.f, 0.f, kPi / 2.f, kPi};
    for (int i = 0; i < 4; ++i)
        for (int s = 0; s <= 8; ++s) {
            float a = start[i] + (kPi / 2.f) * float(s) / 8.f;
            out.push_back({centres[i].x + r * std::cos(a), centres[i].y + r * std::sin(a)});
        }
    return out;
}

std::vector<SpritePoint> PaperOutline::round(const PixelBox& box) {
    float cx = (box.x0 + box.x1) * 0.5f, cy = (box.y0 + box.y1) * 0.5f;
    float rx = box.width() * 0.5f, ry = box.height() * 0.5f;
    // The segment count is the mean radius in pixels within limits: a 100 by 60 box gets 40.
    int segments = std::clamp(int((rx + ry) / 2.f), 24, 96);
    float phase = noise_.range(0.f, 100.f);
    std::vector<SpritePoint> out;
    for (int i = 0; i < segments; ++i) {
        float a = 2.f * kPi * float(i) / float(segments);
        // Cut by hand: the radius wanders a little.
        float w = 1.f - 0.035f * noise_.line(phase + float(i) * 0.35f);
        out.push_back({cx + rx * w * std::cos(a), cy + ry * w * std::sin(a)});
    }
    return out;
}

std::vector<SpritePoint> PaperOutline::shield(const PixelBox& box) {
    std::vector<SpritePoint> out;
    float w = box.width(), h = box.height();
    float cx = (box.x0 + box.x1) * 0.5f;
    out.push_back({box.x0, box.y0});
    out.push_back({cx, box.y0 + h * 0.06f});
    out.push_back({box.x1, box.y0});
    const int n = 14;
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / float(n);
        // Each side is a quarter ellipse from 45% of the height to the bottom centre. Halfway, at
        // t = 0.5, x is 0.354 of the width from the centre and y is at 84% of the height.
        float x = box.x1 - (w * 0.5f) * (1.f - std::cos(t * kPi / 2.f));
        float y = box.y0 + h * 0.45f + (h * 0.55f) * std::sin(t * kPi / 2.f);
        out.push_back({x, y});
    }
    // Starts at n - 1 because the right side has already added the bottom point.
    for (int i = n - 1; i >= 1; --i) {
        float t = float(i) / float(n);
        float x = box.x0 + (w * 0.5f) * (1.f - std::cos(t * kPi / 2.f));
        float y = box.y0 + h * 0.45f + (h * 0.55f) * std::sin(t * kPi / 2.f);
        out.push_back({x, y});
    }
    out.push_back({box.x0, box.y0 + h * 0.45f});
    return handCut(out, 0.4f);
}

std::vector<SpritePoint> PaperOutline::tape(const PixelBox& box) {
    std::vector<SpritePoint> out;
    float tooth = std::max(1.5f, px(2.2f));
    // A 24 px high strip at one pixel per unit has int(24 / 2.2) = 10 teeth, so the inner points
    // lie 2.4 px apart.
    int teeth = std::max(2, int(box.height() / tooth));
    out.push_back({box.x0 + px(2.f), box.y0});
    out.push_back({box.x1 - px(2.f), box.y0});
    for (int i = 1; i < teeth; ++i) {
        float y = box.y0 + box.height() * float(i) / float(teeth);
        float d = (i % 2) ? px(noise_.range(0.f, 1.2f)) : px(noise_.range(2.f, 3.5f));
        out.push_back({box.x1 - d, y});
    }
    out.push_back({box.x1 - px(1.f), box.y1});
    out.push_back({box.x0 + px(1.5f), box.y1});
    for (int i = teeth - 1; i >= 1; --i) {
        float y = box.y0 + box.height() * float(i) / float(teeth);
        // Parity is swapped against the right end, so a deep notch on one side faces a shallow one
        // on the other and the strip keeps a fairly even length.
        float d = (i % 2) ? px(noise_.range(2.f, 3.5f)) : px(noise_.range(0.f, 1.2f));
        out.push_back({box.x0 + d, y});
    }
    return out;
}

std::vector<SpritePoint> PaperOutline::handCut(const std::vector<SpritePoint>& polygon, float wobble) {
    std::vector<SpritePoint> out;
    out.reserve(polygon.size());
    // Each coordinate moves on its own by at most wobble units; the number and order of the points
    // stay the same.
    for (const SpritePoint& p : polygon)
        out.push_back({p.x + px(noise_.range(-wobble, wobble)), p.y + px(noise_.range(-wobble, wobble))});
    return out;
}

} // namespace QuillHost
