// Painting a picture recipe. Sections: the page transform; shapes into
// outlines; strokes and lettering; the painter that walks the layers.
#include "host/sdl/PictureSprite.h"

#include "host/StrokeFont.h"
#include "host/sdl/PaperFinish.h"
#include "host/sdl/PaperOutline.h"
#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;
// Stops endless recursion when pictures use each other in a ring. The picture asked for is painted
// at depth 0, so uses met at depths 0 to 5 are painted and one met at depth 6 is refused by
// paintUse().
constexpr int kMaxUseDepth = 6;

using Poly = std::vector<SpritePoint>;

// ---------------------------------------------------------------------------
// The page transform: canvas units to pixels (y down on both).
// ---------------------------------------------------------------------------

struct Affine {
    float a = 1.f, b = 0.f, c = 0.f, d = 1.f, tx = 0.f, ty = 0.f;

    SpritePoint apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The argument acts first, then this one. translate(10, 0).then(scale(2, 2)) takes x = 3 to
    // 16; the other way round it would give 26.
    Affine then(const Affine& inner) const { // this * inner
        return {a * inner.a + c * inner.b,       b * inner.a + d * inner.b,       a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,       a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    // How much a length grows, on average over directions.
    float lengthScale() const { return std::sqrt(std::abs(a * d - b * c)); }

    static Affine translate(float x, float y) { return {1.f, 0.f, 0.f, 1.f, x, y}; }
    static Affine scale(float sx, float sy) { return {sx, 0.f, 0.f, sy, 0.f, 0.f}; }
    // With y down, a positive angle turns clockwise on the screen: 90 degrees takes (1, 0) to (0,
    // 1), which is below.
    static Affine rotate(float degrees) {
        float r = degrees * kPi / 180.f;
        return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0.f, 0.f};
    }
};

// Read the chain from its last link up: the pivot goes to the origin, then come the scale and the
// turn, then the move back with the layer's position added. The pivot therefore lands at pivot +
// position whatever the scale and rotation are. Without a pivot of its own, a layer turns about
// the middle of the canvas.
Affine layerTransform(const PictureLayer& l, Vector2 canvas) {
    Vector2 p = l.pivot.value_or(Vector2{canvas.x * 0.5f, canvas.y * 0.5f});
    return Affine::translate(p.x + l.position.x, p.y + l.position.y)
        .then(Affine::rotate(l.rotation))
        .then(Affine::scale(l.scale.x, l.scale.y))
        .then(Affine::translate(-p.x, -p.y));
}

// ---------------------------------------------------------------------------
// Shapes into outlines (canvas units).
// ---------------------------------------------------------------------------

std::vector<Vector2> ellipseOutline(Vector2 c, Vector2 r, int segments) {
    std::vector<Vector2> out;
    // The first point is not repeated at the end; signedArea() and tear() wrap from the last point
    // to the first themselves.
    for (int i = 0; i < segments; ++i) {
        float t = 2.f * kPi * float(i) / float(segments);
        out.push_back({c.x + r.x * std::cos(t), c.y + r.y * std::sin(t)});
    }
    return out;
}

std::vector<Vector2> rectOutline(float x, float y, float w, float h, float corner) {
    // A corner can't be rounder than half the shorter side: a 10 x 4 box asking for 5 gets 2. Zero
    // or less gives the four sharp corners.
    corner = std::min({corner, w * 0.5f, h * 0.5f});
    if (corner <= 0.f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    std::vector<Vector2> out;
    const Vector2 centres[4] = {{x + w - corner, y + corner}, {x + w - corner, y + h - corner},
                                {x + corner, y + h - corner}, {x + corner, y + corner}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= 6; ++i) {
            // Each k sweeps one quarter turn in 15 degree steps, starting straight up for the top
            // right corner (k = 0, from -90 to 0 degrees). The order of the centres must match,
            // because the straight sides are simply the jumps from one corner's last point to the
            // next one's first.
            float t = (-0.5f + 0.5f * float(k) + float(i) / 12.f) * kPi;
            out.push_back({centres[k].x + corner * std::cos(t), centres[k].y + corner * std::sin(t)});
        }
    return out;
}

// A Catmull-Rom curve through the points; closed curves come back round.
std::vector<Vector2> curveThrough(const std::vector<Vector2>& p, bool closed, int steps) {
    std::vector<Vector2> out;
    const size_t n = p.size();
    // Also keeps an empty list away from p.back() below.
    if (n < 2) return p;
    // Neighbours past the ends wrap on a closed curve and repeat the end point on an open one. The
    // extra + n is needed because -1 % 5 is -1 in C++; with it, index -1 of five points becomes 4.
    auto at = [&](long i) {
        if (closed) return p[size_t((i % long(n) + long(n)) % long(n))];
        return p[size_t(std::clamp(i, 0L, long(n) - 1))];
    };
    const long segments = closed ? long(n) : long(n) - 1;
    for (long i = 0; i < segments; ++i) {
        Vector2 p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
        for (int s = 0; s < steps; ++s) {
            float t = float(s) / float(steps), t2 = t * t, t3 = t2 * t;
            auto f = [&](float a, float b, float c, float d) {
                // At t = 0 this is exactly b, so the curve passes through every given point. t
                // stops short of 1 because the next segment starts there; an open curve gets its
                // last point added after the loop. Four points at 8 steps give 25 points open and
                // 32 closed.
                return 0.5f * (2.f * b + (-a + c) * t + (2.f * a - 5.f * b + 4.f * c - d) * t2 + (-a + 3.f * b - 3.f * c + d) * t3);
            };
            out.push_back({f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)});
        }
    }
    if (!closed) out.push_back(p.back());
    return out;
}

Poly toPixels(const std::vector<Vector2>& outline, const Affine& m) {
    Poly out;
    out.reserve(outline.size());
    for (Vector2 v : outline) out.push_back(m.apply(v));
    return out;
}

// The shoelace sum. With y down it is positive for points running clockwise on the screen, as
// rectOutline() gives them: the unit square comes to +1. tear() needs only the sign, to tell which
// side is inside.
float signedArea(const Poly& p) {
    float a = 0.f;
    for (size_t i = 0; i < p.size(); ++i) {
        const SpritePoint &u = p[i], &v = p[(i + 1) % p.size()];
        a += u.x * v.y - v.x * u.y;
    }
    return a * 0.5f;
}

// A torn outline: the edge resampled finely and bitten inwards unevenly.
Poly tear(const Poly& p, SpriteNoise& noise, float depthPx) {
    Poly dense;
    const float step = std::max(1.f, depthPx * 0.6f);
    for (size_t i = 0; i < p.size(); ++i) {
        SpritePoint u = p[i], v = p[(i + 1) % p.size()];
        float len = std::hypot(v.x - u.x, v.y - u.y);
        // At least one piece per edge, so the corner at u is kept however short the edge is. An
        // edge of 10 pixels with a step of 3 is cut into 3 pieces.
        int n = std::max(1, int(len / step));
        for (int k = 0; k < n; ++k) {
            float t = float(k) / float(n);
            dense.push_back({u.x + (v.x - u.x) * t, u.y + (v.y - u.y) * t});
        }
    }
    // Flips the normal for outlines that run the other way, such as those of a mirrored layer;
    // otherwise the bites would push outwards.
    const float inward = signedArea(p) > 0.f ? 1.f : -1.f;
    const float phase = noise.range(0.f, 100.f);
    Poly out;
    out.reserve(dense.size());
    for (size_t i = 0; i < dense.size(); ++i) {
        // The direction comes from the two neighbours in the unbitten outline. Results go to a
        // separate list, so a point already moved can't tilt the normal of the next. The floor on
        // len avoids dividing by zero where the neighbours coincide.
        SpritePoint prev = dense[(i + dense.size() - 1) % dense.size()], next = dense[(i + 1) % dense.size()];
        float dx = next.x - prev.x, dy = next.y - prev.y, len = std::max(1e-4f, std::hypot(dx, dy));
        // (-dy, dx) points inwards for a positive area in y-down pixels.
        float nx = -dy / len * inward, ny = dx / len * inward;
        // Two scales of raggedness: the line noise moves slowly from point to point and gives
        // broad bites, while the fresh random part adds a fringe of up to a quarter of the depth.
        float bite = depthPx * (0.25f + 0.75f * noise.line(phase + float(i) * 0.45f)) + noise.range(0.f, depthPx * 0.25f);
        out.push_back({dense[i].x + nx * bite, dense[i].y + ny * bite});
    }
    return out;
}

// ---------------------------------------------------------------------------
// Strokes: a chain of quads whose width may taper, in pixels.
// ---------------------------------------------------------------------------

void strokeInto(SpriteMask& mask, const Poly& line, float w0, float w1) {
    // A single point becomes a dot as wide as the stroke's start, and an empty line draws nothing.
    if (line.size() < 2) {
        if (line.size() == 1) mask.fillEllipse(line[0].x, line[0].y, w0 * 0.5f, w0 * 0.5f);
        return;
    }
    float total = 0.f;
    for (size_t i = 0; i + 1 < line.size(); ++i) total += std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
    // All the points coincide: draw a dot, since the taper below divides by the total length.
    if (total < 1e-4f) {
        mask.fillEllipse(line[0].x, line[0].y, w0 * 0.5f, w0 * 0.5f);
        return;
    }
    float run = 0.f;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        SpritePoint a = line[i], b = line[i + 1];
        float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        if (len < 1e-4f) continue;
        // The taper follows the distance covered, not the point count, so unevenly spaced points
        // still narrow evenly. From 4 to 2 over 10 pixels, the half width is 1.5 at the midpoint.
        float ha = 0.5f * (w0 + (w1 - w0) * run / total);
        run += len;
        float hb = 0.5f * (w0 + (w1 - w0) * run / total);
        float ux = dx / len, uy = dy / len;
        // Overlap the joints a little so the stroke has no gaps.
        float ea = std::min(ha * 0.5f, len * 0.5f), eb = std::min(hb * 0.5f, len * 0.5f);
        // Each quad grows by a quarter of the stroke's width at either end, but by no more than
        // half its own length. This holds for the outer ends too, so a stroke reaches slightly
        // past its first and last points.
        SpritePoint a2{a.x - ux * ea, a.y - uy * ea}, b2{b.x + ux * eb, b.y + uy * eb};
        mask.fillPolygon({{a2.x - uy * ha, a2.y + ux * ha},
                          {b2.x - uy * hb, b2.y + ux * hb},
                          {b2.x + uy * hb, b2.y - ux * hb},
                          {a2.x + uy * ha, a2.y - ux * ha}});
        // Wide strokes would show a notch on the outside of a bend, so inner joints get a disc.
        // Thin ones make do with the overlap, and the last point gets no disc.
        if (hb > 1.4f && i + 2 < line.size()) mask.fillEllipse(b.x, b.y, hb, hb);
    }
}

// Splits a line into its dashes.
std::vector<Poly> dashes(const Poly& line, float on, float off) {
    std::vector<Poly> out;
    // No dash length means a solid line, handed back as one piece.
    if (on <= 0.f) {
        out.push_back(line);
        return out;
    }
    Poly cur;
    bool drawing = true;
    float left = on;
    // `left` is what remains of the current dash or gap and carries over from one segment to the
    // next, so the pattern runs round corners. On a straight line of 10 with 3 on and 2 off, the
    // dashes are 0 to 3 and 5 to 8.
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        SpritePoint a = line[i], b = line[i + 1];
        float len = std::hypot(b.x - a.x, b.y - a.y), done = 0.f;
        // Needed only at the start of the line; a later dash gets its first point where the gap
        // before it ends.
        if (drawing && cur.empty()) cur.push_back(a);
        while (len - done > left) {
            done += left;
            SpritePoint p{a.x + (b.x - a.x) * done / len, a.y + (b.y - a.y) * done / len};
            if (drawing) {
                cur.push_back(p);
                out.push_back(cur);
                cur.clear();
            } else {
                cur.push_back(p);
            }
            drawing = !drawing;
            left = drawing ? on : off;
        }
        left -= len - done;
        if (drawing) cur.push_back(b);
    }
    // A dash cut short by the end of the line is still drawn.
    if (drawing && cur.size() >= 2) out.push_back(cur);
    return out;
}

// The lettering's strokes for a text placed with its top-left at `origin`
// (canvas units), `size` tall.
std::vector<std::vector<Vector2>> letterStrokes(std::string_view text, Vector2 origin, float size, SpriteNoise* jitter) {
    std::vector<std::vector<Vector2>> out;
    // `size` is the height of a capital, so this turns font units into canvas units.
    const float k = size / StrokeFont::kCapHeight;
    float x = origin.x;
    for (char32_t c : StrokeFont::decode(text)) {
        // A hand letters unevenly: each glyph sits a little off.
        float dy = jitter ? jitter->range(-0.25f, 0.25f) : 0.f;
        float lean = jitter ? jitter->range(-0.08f, 0.08f) : 0.f;
        // A character without a glyph still takes its full advance below, leaving a gap. The two
        // jitter numbers are drawn before this test, so such a character uses up as much of the
        // noise as a drawn one.
        if (const auto* g = StrokeFont::glyph(c))
            for (const auto& stroke : *g) {
                std::vector<Vector2> s;
                // The lean shifts points sideways by their height from y = 3, which stays put:
                // with a lean of 0.08 a point at y = 0 moves 0.24 font units.
                for (Vector2 p : stroke) s.push_back({x + (p.x + lean * (3.f - p.y)) * k, origin.y + (p.y + dy) * k});
                out.push_back(std::move(s));
            }
        x += StrokeFont::kAdvance * k;
    }
    return out;
}

// Writes #rrggbbaa, so that a resolved colour can go back into a table of colour expressions. The
// clamp holds each channel to two digits; 0.5 becomes 80.
std::string hexOf(Color c) {
    auto byte = [](float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buf;
}

// ---------------------------------------------------------------------------
// The painter.
// ---------------------------------------------------------------------------

class PicturePainter {
public:
    PicturePainter(float width, float height, float ppu, std::string_view seedName, bool shownMirrored = false)
        : noise_(SpriteNoise::seedOf(seedName)), ppu_(ppu), outline_(noise_, ppu), shownMirrored_(shownMirrored) {
        // A margin of 7 units, and no less than 2 pixels, surrounds the rectangle for whatever
        // reaches past it. At 2 pixels per unit, a width of 100 gives 200 pixels inside, 14 on
        // each side and 228 in all. The image carries the margin in `padding`.
        pad_ = std::max(2, int(std::ceil(7.f * ppu)));
        innerW_ = std::max(1, int(std::lround(width * ppu)));
        innerH_ = std::max(1, int(std::lround(height * ppu)));
        image_ = SpriteImage(innerW_ + 2 * pad_, innerH_ + 2 * pad_);
        image_.padding = pad_;
    }

    // Moves the image out, so nothing may be painted with this painter afterwards.
    SpriteImage take() { return std::move(image_); }
    const std::string& problem() const { return problem_; }
    SpriteImage& image() { return image_; }

    // The canvas fitted into the middle of the rectangle.
    Affine page(Vector2 canvas) const {
        // The tighter side decides the scale and the other is centred: a 200 x 100 canvas in 300 x
        // 300 pixels gets k = 1.5 and 75 spare pixels above and below. Both canvas sides must be
        // above zero.
        float k = std::min(float(innerW_) / canvas.x, float(innerH_) / canvas.y);
        float ox = float(pad_) + (float(innerW_) - canvas.x * k) * 0.5f;
        float oy = float(pad_) + (float(innerH_) - canvas.y * k) * 0.5f;
        return Affine::translate(ox, oy).then(Affine::scale(k, k));
    }

    void paintRecipe(const PictureRecipe& recipe, const Affine& m, const std::map<std::string, std::string>& vars,
                     int depth, float opacity = 1.f) {
        // Each recipe, used ones included, gets its own table of named masks, so equal names in
        // two pictures don't meet. The scope only refers to this table and to `vars`, and must not
        // outlive the call.
        std::map<std::string, SpriteMask> named;
        Scope scope{recipe.canvas, vars, named, depth, opacity};
        for (const PictureLayer& l : recipe.layers) paintLayer(l, m, scope);
    }

    void greyStandIn(std::string_view name) {
        Affine m = page({100.f, 100.f});
        std::vector<Vector2> blob;
        float phase = noise_.range(0.f, 100.f);
        for (int i = 0; i < 48; ++i) {
            float t = 2.f * kPi * float(i) / 48.f;
            float r = 40.f * (0.9f + 0.15f * noise_.line(phase + float(i) * 0.3f));
            blob.push_back({50.f + r * std::cos(t), 50.f + r * std::sin(t)});
        }
        SpriteMask mask = blank();
        mask.fillPolygon(outline_.handCut(toPixels(blob, m), 0.5f));
        PaperFinish f(image_, noise_, ppu_);
        f.shadow(mask, 0.35f, 1.f);
        f.fill(mask, Color(0.62f, 0.62f, 0.6f), 1.f);
        f.cutEdge(mask, 0.25f);
        // The name, as large as fits across the blob.
        std::string shown(name.substr(0, 24));
        float wide = StrokeFont::width(shown);
        // Aims for a width of 64 units on the blob, then holds the height between 3 and 9. A short
        // name stays at 9 and a very long one at 3, even if it then runs wider than 64.
        float size = std::clamp(64.f / std::max(wide, 1.f) * StrokeFont::kCapHeight, 3.f, 9.f);
        float w = wide * size / StrokeFont::kCapHeight;
        inkText(shown, {50.f - w * 0.5f, 50.f - size * 0.5f}, size, size * 0.13f, m, Color(0.16f, 0.16f, 0.16f), nullptr);
    }

    void inkText(std::string_view text, Vector2 origin, float size, float width, const Affine& m, Color colour,
                 const SpriteMask* clip) {
        SpriteMask mask = blank();
        // Lettering never gets thinner than 0.8 pixels, so small pictures keep it visible.
        float w = std::max(0.8f, width * m.lengthScale());
        auto strokes = letterStrokes(text, origin, size, &noise_);
        // A picture the table shows mirrored gets its lettering back to front
        // about the text's own middle, so the mirror puts it right again.
        if (shownMirrored_) {
            float middle = origin.x + StrokeFont::width(text) * size / StrokeFont::kCapHeight * 0.5f;
            for (auto& s : strokes)
                for (Vector2& p : s) p.x = 2.f * middle - p.x;
        }
        for (const auto& s : strokes) strokeInto(mask, toPixels(s, m), w, w);
        if (clip) mask.intersect(*clip);
        ink(mask, colour, 0.1f);
    }

private:
    // What the layers of one recipe share while it is painted. `named` fills up as layers are
    // done, so a clip can refer only to an earlier layer.
    struct Scope {
        Vector2 canvas;
        const std::map<std::string, std::string>& vars;
        std::map<std::string, SpriteMask>& named;
        int depth;
        float opacity = 1.f; // of the groups and uses around the layer
    };

    SpriteMask blank() const { return SpriteMask(image_.width(), image_.height()); }

public:
    // Pen ink: solid where rough is 0, taking less well in patches as it grows.
    void ink(const SpriteMask& mark, Color colour, float rough) {
        // A new noise field for each mark, so two strokes over the same spot don't have the same
        // patches. It also moves noise_ on, which means that adding or reordering marks changes
        // the look of everything painted later.
        const SpriteNoise blot(noise_.next());
        const float cell = std::max(1.f, 2.5f * ppu_);
        image_.paint(mark, [&](int x, int y) {
            // With rough 0.1 and n at 0.5 the ink keeps 0.9 of its alpha; with rough 0 the factor
            // is 1 whatever the noise says.
            float n = blot.fractal(float(x) / cell, float(y) / cell, 2);
            return colour.withAlpha(colour.a * std::clamp(1.f - rough * 2.f * (1.f - n), 0.f, 1.f));
        });
    }

private:

    void note(const std::string& why) {
        // Keeps the first problem only; painting goes on after it.
        if (problem_.empty()) problem_ = why;
    }

    Color colourOf(const std::string& expr, const Scope& s, Color fallback) {
        std::string why;
        auto c = PicturePalette::resolve(expr, &s.vars, &why);
        if (!c) {
            note(why);
            return fallback;
        }
        return *c;
    }

    int segmentsFor(Vector2 r, const Affine& m) const {
        // More segments for larger ellipses on the final image: radii of 20 and 20 at scale 1 give
        // 36. The limits keep tiny ones round and huge ones affordable.
        return std::clamp(int((r.x + r.y) * m.lengthScale() * 0.9f), 16, 120);
    }

    std::vector<Vector2> outlineOf(const PictureLayer& l, const Affine& m) const {
        switch (l.shape) {
        case PictureShape::Polygon: return l.points;
        case PictureShape::Ellipse: return ellipseOutline(l.centre, l.radius, segmentsFor(l.radius, m));
        case PictureShape::Rect: return rectOutline(l.boxX, l.boxY, l.boxW, l.boxH, l.corner);
        case PictureShape::Path: return curveThrough(l.points, true, 10);
        default: return {};
        }
    }

    void paintLayer(const PictureLayer& l, const Affine& parent, Scope& s) {
        const Affine m = parent.then(layerTransform(l, s.canvas));
        switch (l.shape) {
        case PictureShape::Use: return paintUse(l, m, s);
        case PictureShape::Group: {
            // The factor is multiplied in for the children and put back for the layers that
            // follow; a group at 0.5 inside a use at 0.5 paints its children at 0.25. Each child
            // fades by itself, so overlapping children show through one another.
            float saved = s.opacity;
            s.opacity *= l.opacity;
            for (const PictureLayer& child : l.layers) paintLayer(child, m, s);
            s.opacity = saved;
            return;
        }
        case PictureShape::Stroke: return paintStroke(l, m, s);
        case PictureShape::Text: return paintText(l, m, s);
        case PictureShape::Tape: return paintTape(l, m, s);
        default: return paintPaper(l, m, s);
        }
    }

    // Clips first, then fades by the layer's own opacity times that of everything around it. A
    // clip name not found in the table leaves the mask whole.
    void finishMask(SpriteMask& mask, const PictureLayer& l, Scope& s) {
        if (!l.clip.empty()) {
            auto it = s.named.find(l.clip);
            if (it != s.named.end()) mask.intersect(it->second);
        }
        if (l.opacity * s.opacity < 1.f) mask.scale(l.opacity * s.opacity);
    }

    // Stores the finished mask, already clipped and faded, in image pixels, so it fits layers with
    // other transforms. A later layer of the same name replaces the earlier one.
    void remember(const PictureLayer& l, const SpriteMask& mask, Scope& s) {
        if (!l.name.empty()) s.named.insert_or_assign(l.name, mask);
    }

    void paintPaper(const PictureLayer& l, const Affine& m, Scope& s) {
        Poly outline = toPixels(outlineOf(l, m), m);
        // The edge is roughened after the move to pixels, so a layer's own scale doesn't stretch
        // the cuts or the tear.
        if (l.edge == PictureEdge::Cut) outline = outline_.handCut(outline, 0.45f);
        else if (l.edge == PictureEdge::Torn) outline = tear(outline, noise_, std::max(1.f, 1.8f * ppu_));
        SpriteMask mask = blank();
        mask.fillPolygon(outline);
        finishMask(mask, l, s);
        // An erasing layer leaves before any colour or shadow, and isn't remembered as a clip.
        if (l.erase) return cutOut(mask);
        Color fill = colourOf(l.fill, s, Color(0.62f, 0.62f, 0.6f));
        PaperFinish f(image_, noise_, ppu_);
        // The order matters, as each step paints over the last: shadow beneath, then the paper,
        // its edge, and the dots on top.
        if (l.shadow > 0.f) f.shadow(mask, 0.35f, l.shadow);
        f.fill(mask, fill, l.fibres);
        if (l.edge == PictureEdge::Cut) f.cutEdge(mask, 0.25f);
        else if (l.edge == PictureEdge::Torn) f.tornRim(mask, mixColor(fill, Color::fromBytes(0xF6, 0xF0, 0xE2), 0.7f).withAlpha(fill.a));
        if (l.halftone > 0.f) halftone(mask, l.halftone * m.lengthScale(),
                                       l.halftoneColour.empty() ? shadeColor(fill, 0.72f) : colourOf(l.halftoneColour, s, fill));
        remember(l, mask, s);
    }

    // A hole through every layer so far (a ring, a handle's opening).
    void cutOut(const SpriteMask& shape) {
        const SpriteMask::Box& b = shape.bounds();
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                if (float m = shape.at(x, y); m > 0.f) {
                    // Only the alpha drops: a mask of 0.25 leaves 0.75 of it. The image is shared,
                    // so an eraser inside a used picture also cuts what the outer picture has
                    // painted so far; later layers can cover the hole again.
                    Color c = image_.at(x, y);
                    image_.set(x, y, c.withAlpha(c.a * (1.f - m)));
                }
    }

    void halftone(const SpriteMask& shape, float spacing, Color colour) {
        spacing = std::max(1.5f, spacing);
        // Lattice units along the two diagonals, which sets the rows of dots at 45 degrees. With a
        // spacing of 10 the dots are 6 pixels across.
        const float r = spacing * 0.3f, inv = 1.f / (spacing * 1.41421356f);
        SpriteMask dots = blank();
        const SpriteMask::Box& b = shape.bounds();
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) {
                float m = shape.at(x, y);
                if (m <= 0.f) continue;
                float fx = float(x) + 0.5f, fy = float(y) + 0.5f;
                float u = (fx + fy) * inv, v = (fx - fy) * inv;
                // Rounding finds the nearest dot centre. The lattice starts at the image's corner,
                // not the shape's, so shapes with the same spacing have dots in line.
                float du = (u - std::round(u)) * spacing, dv = (v - std::round(v)) * spacing;
                float cover = std::clamp(r - std::sqrt(du * du + dv * dv) + 0.5f, 0.f, 1.f);
                if (cover > 0.f) dots.ref(x, y) = cover * m;
            }
        image_.paintSolid(dots, colour);
    }

    void paintStroke(const PictureLayer& l, const Affine& m, Scope& s) {
        std::vector<Vector2> pts = l.points;
        // Repeats the first point to draw the last side. The layer must have at least one point
        // here.
        if (l.closed && !l.smooth) pts.push_back(pts.front());
        if (l.smooth) pts = curveThrough(l.points, l.closed, 8);
        Poly line = toPixels(pts, m);
        const float w = std::max(0.8f, l.width * m.lengthScale());
        SpriteMask mask = blank();
        // Every dash is a stroke of its own, so the taper starts afresh on each. The floor of 0.6
        // pixels keeps a taper to zero from vanishing.
        for (const Poly& dash : dashes(line, l.dashOn * m.lengthScale(), l.dashOff * m.lengthScale()))
            strokeInto(mask, dash, std::max(0.6f, w * l.taperStart), std::max(0.6f, w * l.taperEnd));
        finishMask(mask, l, s);
        PaperFinish f(image_, noise_, ppu_);
        if (l.shadow > 0.f) f.shadow(mask, 0.3f, l.shadow);
        ink(mask, colourOf(l.colour, s, Color::black()), l.rough);
        remember(l, mask, s);
    }

    void paintText(const PictureLayer& l, const Affine& m, Scope& s) {
        float wide = StrokeFont::width(l.text) * l.size / StrokeFont::kCapHeight;
        // Negative aligns left, positive right and zero centres on `at`. Vertically `at` is the
        // middle of the capitals: size 8 at y = 50 starts at 46.
        float x = l.align < 0 ? l.at.x : (l.align > 0 ? l.at.x - wide : l.at.x - wide * 0.5f);
        const SpriteMask* clip = nullptr;
        if (!l.clip.empty())
            if (auto it = s.named.find(l.clip); it != s.named.end()) clip = &it->second;
        Color c = colourOf(l.colour, s, Color::black());
        // The opacity goes in through the colour, because inkText() builds its own mask and
        // finishMask() is not involved.
        inkText(l.text, {x, l.at.y - l.size * 0.5f}, l.size, l.width > 0.f ? l.width : l.size * 0.13f, m,
                c.withAlpha(c.a * l.opacity * s.opacity), clip);
    }

    void paintTape(const PictureLayer& l, const Affine& m, Scope& s) {
        Vector2 d{l.to.x - l.from.x, l.to.y - l.from.y};
        float len = std::hypot(d.x, d.y);
        // Too short to have a direction; leaving here avoids the division below.
        if (len < 1e-3f) return;
        Vector2 u{d.x / len, d.y / len}, n{-u.y * l.width * 0.5f, u.x * l.width * 0.5f};
        // Torn ends: a few teeth across the strip at either end.
        std::vector<Vector2> out;
        const int teeth = 4;
        // Five points across the strip, the odd ones bitten deeper than the even ones. The second
        // loop crosses the other end in the opposite direction, so the outline runs round the
        // strip without crossing itself. The bites are in canvas units and always go inwards.
        for (int i = 0; i <= teeth; ++i) {
            float t = -1.f + 2.f * float(i) / float(teeth), bite = (i % 2) ? noise_.range(0.6f, 1.4f) : noise_.range(0.f, 0.4f);
            out.push_back({l.from.x + n.x * t + u.x * bite, l.from.y + n.y * t + u.y * bite});
        }
        for (int i = 0; i <= teeth; ++i) {
            float t = 1.f - 2.f * float(i) / float(teeth), bite = (i % 2) ? noise_.range(0.6f, 1.4f) : noise_.range(0.f, 0.4f);
            out.push_back({l.to.x + n.x * t - u.x * bite, l.to.y + n.y * t - u.y * bite});
        }
        SpriteMask mask = blank();
        mask.fillPolygon(toPixels(out, m));
        finishMask(mask, l, s);
        PaperFinish f(image_, noise_, ppu_);
        if (l.shadow > 0.f) f.shadow(mask, 0.2f, l.shadow);
        f.fill(mask, colourOf(l.fill, s, Color::fromBytes(0xF0, 0xE4, 0xA8, 0.6f)), std::min(l.fibres, 0.3f));
        remember(l, mask, s);
    }

    void paintUse(const PictureLayer& l, const Affine& m, Scope& s) {
        if (s.depth >= kMaxUseDepth) {
            note("pictures use each other more than " + std::to_string(kMaxUseDepth) + " deep (a loop?) at \"" + l.use + "\"");
            return;
        }
        std::string why;
        auto recipe = PictureBook::instance().find(l.use, &why);
        if (!recipe) {
            note("uses \"" + l.use + "\": " + why);
            return;
        }
        // The used picture's own colours, with the ones handed over resolved here.
        std::map<std::string, std::string> vars = recipe->colours;
        // Expressions are resolved with the caller's colours and handed over as plain hex, so a
        // name that means something else in the used picture can't change them. Colours not handed
        // over keep the used recipe's own values.
        for (auto& [k, expr] : l.colours) vars[k] = hexOf(colourOf(expr, s, Color(0.62f, 0.62f, 0.6f)));
        // The used picture is not fitted to anything: its canvas units count as the caller's,
        // moved and scaled by this layer's transform alone.
        paintRecipe(*recipe, m, vars, s.depth + 1, s.opacity * l.opacity);
    }

    // Must stay declared before outline_, whose constructor takes it: members are initialised in
    // order of declaration, whatever the initialiser list says.
    SpriteNoise noise_;
    float ppu_;
    PaperOutline outline_;
    SpriteImage image_;
    bool shownMirrored_ = false;
    int pad_ = 0, innerW_ = 1, innerH_ = 1;
    std::string problem_;
};

} // namespace

SpriteImage PictureSprite::draw(const PictureRecipe& recipe, float width, float height, float ppu, std::string* problem,
                                bool shownMirrored) {
    // The seed is the prefixed name alone, without the size.
    PicturePainter p(width, height, ppu, std::string(PictureBook::kSpritePrefix) + recipe.name, shownMirrored);
    p.paintRecipe(recipe, p.page(recipe.canvas), recipe.colours, 0);
    // Written only when something went wrong, so a caller should pass an empty string in.
    if (problem && !p.problem().empty()) *problem = p.problem();
    return p.take();
}

SpriteImage PictureSprite::missing(std::string_view picture, float width, float height, float ppu) {
    PicturePainter p(width, height, ppu, std::string(PictureBook::kSpritePrefix) + std::string(picture));
    p.greyStandIn(picture);
    return p.take();
}

SpriteImage PictureSprite::generate(std::string_view picture, float width, float height, float ppu, std::string* problem,
                                    bool shownMirrored) {
    std::string why;
    auto recipe = PictureBook::instance().find(picture, &why);
    if (!recipe) {
        if (problem) *problem = why;
        return missing(picture, width, height, ppu);
    }
    return draw(*recipe, width, height, ppu, problem, shownMirrored);
}

// Works directly in image pixels, with no page transform or padding added. Passing no jitter keeps
// the letters even, and the stroke is 14% of their height: 2.8 pixels for 20.
void PictureSprite::letter(SpriteImage& image, std::string_view text, float x, float y, float capHeight, Color colour) {
    SpriteMask mask(image.width(), image.height());
    float w = std::max(1.f, capHeight * 0.14f);
    for (const auto& s : letterStrokes(text, {x, y}, capHeight, nullptr)) {
        Poly line;
        for (Vector2 v : s) line.push_back({v.x, v.y});
        strokeInto(mask, line, w, w);
    }
    image.paintSolid(mask, colour);
}

} // namespace QuillHost
