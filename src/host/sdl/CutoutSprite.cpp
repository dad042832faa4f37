/*
 * Builds small pictures out of stacked paper layers. A shape name selects a recipe, and the recipe
 * draws on a CutoutPainter from back to front, so the order of its calls decides what covers what.
 * Recipes work in a unit square with y down, and the painter turns that into pixels. Colour picks,
 * cut edges and paper finish share one noise source seeded from the name.
 */
#include "host/sdl/CutoutSprite.h"

#include "host/sdl/PaperFinish.h"
#include "host/sdl/PaperOutline.h"
#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kOffWhite = Color::fromBytes(0xEF, 0xE6, 0xD2);
constexpr Color kInk = Color::fromBytes(0x22, 0x22, 0x22);

using Poly = std::vector<SpritePoint>;

// Draws layers of paper in a square design space (0..1, y down) fitted
// into the sprite's rectangle.
class CutoutPainter {
public:
    CutoutPainter(float width, float height, float ppu, std::string_view seedName)
        : noise_(SpriteNoise::seedOf(seedName)), ppu_(ppu), outline_(noise_, ppu) {
        // The margin is 7 units on each side, but no less than 2 pixels. A 100 by 60 sprite at 2
        // pixels per unit gets a margin of 14 and an image of 228 by 148.
        pad_ = std::max(2, int(std::ceil(7.f * ppu)));
        int w = std::max(1, int(std::lround(width * ppu))) + 2 * pad_;
        int h = std::max(1, int(std::lround(height * ppu))) + 2 * pad_;
        image_ = SpriteImage(w, h);
        image_.padding = pad_;
        // The design square takes the shorter inner side and is centred, so a wide sprite gets
        // empty bands rather than a stretched picture. For the 228 by 148 image the side is 120,
        // ox_ is 54 and oy_ is 14.
        float side = std::min(float(w - 2 * pad_), float(h - 2 * pad_));
        side_ = side;
        ox_ = (float(w) - side) * 0.5f;
        oy_ = (float(h) - side) * 0.5f;
    }

    SpriteNoise& noise() { return noise_; }
    // Moves the image out, so this must be the last call on the painter.
    SpriteImage take() { return std::move(image_); }

    SpritePoint at(float u, float v) const { return {ox_ + u * side_, oy_ + v * side_}; }
    // A length is scaled but not shifted; using at() for a radius or a width would wrongly add the
    // offset.
    float len(float u) const { return u * side_; }

    Poly poly(std::initializer_list<SpritePoint> design) const {
        Poly p;
        for (auto d : design) p.push_back(at(d.x, d.y));
        return p;
    }
    Poly ellipse(float u, float v, float ru, float rv, int segments = 40) const {
        return ellipsePolygon(at(u, v).x, at(u, v).y, len(ru), len(rv), segments);
    }
    SpriteMask mask() const { return SpriteMask(image_.width(), image_.height()); }
    // Runs the outline through handCut first. Recipes that need an exact outline, such as pupils
    // and fingers, fill a mask directly instead.
    SpriteMask cut(const Poly& p, float wobble = 0.5f) {
        SpriteMask m = mask();
        m.fillPolygon(outline_.handCut(p, wobble));
        return m;
    }

    // A paper layer: its own small shadow, its fill, its cut edge.
    void layer(const SpriteMask& m, Color c, float lift = 0.45f, float fibres = 0.8f) {
        // The shadow goes down before the fill that covers its middle, and the edge comes last so
        // that the fill does not hide it.
        PaperFinish f(image_, noise_, ppu_);
        f.shadow(m, 0.35f, lift);
        f.fill(m, c, fibres);
        f.cutEdge(m, 0.25f);
    }
    // The bottom sheet of a shape: the same steps as layer(), with more lift and stronger fibres.
    void base(const SpriteMask& m, Color c) { layer(m, c, 1.f, 1.f); }
    void ink(const SpriteMask& m, Color c = kInk, float rough = 0.15f) {
        PaperFinish(image_, noise_, ppu_).ink(m, c, rough);
    }
    void solid(const SpriteMask& m, Color c) { image_.paintSolid(m, c); }
    SpriteMask stroke(const Poly& line, float widthUnits) {
        SpriteMask m = mask();
        // Never thinner than 0.8 pixels, so fine lines survive in small sprites: 0.012 of a 50
        // pixel side would be only 0.6.
        m.strokePolyline(line, std::max(0.8f, len(widthUnits)));
        return m;
    }

    Color pick(std::initializer_list<Color> palette) {
        // The palette must not be empty, as the chosen entry is read without a check.
        int i = noise_.rangeInt(0, int(palette.size()) - 1);
        return *(palette.begin() + i);
    }

private:
    // The order of these members matters: outline_ is constructed from noise_ and ppu_, so both
    // must be declared before it.
    SpriteNoise noise_;
    float ppu_;
    PaperOutline outline_;
    SpriteImage image_;
    int pad_ = 0;
    float side_ = 0.f, ox_ = 0.f, oy_ = 0.f;
};

Poly heartDesign(const CutoutPainter& p, float cu, float cv, float size) {
    Poly out;
    for (int i = 0; i < 64; ++i) {
        float t = 2.f * kPi * float(i) / 64.f;
        float x = 16.f * std::pow(std::sin(t), 3.f);
        // The minus sign turns the curve over because y runs down here: t = 0 gives -5, the notch,
        // and t = pi gives 17, the tip.
        float y = -(13.f * std::cos(t) - 5.f * std::cos(2.f * t) - 2.f * std::cos(3.f * t) - std::cos(4.f * t));
        // x runs from -16 to 16, so dividing by 34 makes the heart a little narrower than `size`:
        // at size 1 and centre 0.5 it spans about 0.03 to 0.97.
        out.push_back(p.at(cu + x / 34.f * size, cv + (y + 2.f) / 34.f * size));
    }
    return out;
}

void heart(CutoutPainter& p) {
    p.base(p.cut(heartDesign(p, 0.5f, 0.5f, 1.f)), Color(0.7f, 0.13f, 0.12f));
    // The lighter sheet is smaller and sits up and to the left, which leaves a wider dark rim at
    // the lower right.
    p.layer(p.cut(heartDesign(p, 0.46f, 0.45f, 0.62f)), Color(0.82f, 0.27f, 0.22f));
    p.solid(p.cut(p.ellipse(0.33f, 0.32f, 0.06f, 0.035f)), Color(1.f, 0.93f, 0.86f, 0.55f));
}

void eye(CutoutPainter& p) {
    Poly almond;
    // The upper lid runs left to right, corners included.
    for (int i = 0; i <= 24; ++i) {
        float t = float(i) / 24.f;
        almond.push_back(p.at(0.06f + 0.88f * t, 0.5f - 0.3f * std::sin(t * kPi)));
    }
    // The lower lid comes back right to left and leaves out both corners, which the upper lid
    // already holds. The outline thus goes round once, with 25 + 23 = 48 points.
    for (int i = 23; i >= 1; --i) {
        float t = float(i) / 24.f;
        almond.push_back(p.at(0.06f + 0.88f * t, 0.5f + 0.22f * std::sin(t * kPi)));
    }
    SpriteMask white = p.cut(almond, 0.4f);
    p.base(white, kOffWhite);
    // Iris, pupil and shine all add this same offset, so the gaze moves as one piece.
    float look = p.noise().range(-0.06f, 0.06f);
    SpriteMask iris = p.mask();
    iris.fillPolygon(p.ellipse(0.5f + look, 0.47f, 0.19f, 0.19f));
    // Clips the iris to the cut white, so that it cannot spill over the lids.
    iris.intersect(white);
    p.layer(iris, p.pick({Color(0.42f, 0.27f, 0.15f), Color(0.33f, 0.45f, 0.38f), Color(0.3f, 0.42f, 0.58f)}), 0.2f);
    SpriteMask pupil = p.mask();
    pupil.fillPolygon(p.ellipse(0.5f + look, 0.47f, 0.085f, 0.085f));
    p.solid(pupil, Color(0.08f, 0.07f, 0.06f));
    SpriteMask shine = p.mask();
    shine.fillPolygon(p.ellipse(0.46f + look, 0.42f, 0.03f, 0.03f));
    p.solid(shine, Color(1.f, 1.f, 0.97f, 0.95f));
    Poly lid;
    for (int i = 0; i <= 16; ++i) {
        float t = float(i) / 16.f;
        // Slightly wider and higher than the almond's upper edge, so the ink line covers that
        // edge.
        lid.push_back(p.at(0.05f + 0.9f * t, 0.5f - 0.31f * std::sin(t * kPi)));
    }
    p.ink(p.stroke(lid, 0.03f));
    for (int i = 0; i < 5; ++i) {
        float t = 0.2f + 0.15f * float(i);
        SpritePoint a = p.at(0.06f + 0.88f * t, 0.5f - 0.3f * std::sin(t * kPi));
        // The lashes fan out from the middle: at t = 0.2 the tip leans left by 0.036, at 0.5 it
        // stands straight up, and at 0.8 it leans right.
        SpritePoint b{a.x + (t - 0.5f) * p.len(0.12f), a.y - p.len(0.09f)};
        p.ink(p.stroke({a, b}, 0.018f));
    }
}

void mouth(CutoutPainter& p) {
    Poly upper = p.poly({{0.06f, 0.52f}, {0.22f, 0.4f}, {0.38f, 0.31f}, {0.5f, 0.37f}, {0.62f, 0.31f}, {0.78f, 0.4f},
                         {0.94f, 0.52f}, {0.7f, 0.5f}, {0.5f, 0.53f}, {0.3f, 0.5f}});
    Poly lower = p.poly({{0.06f, 0.52f}, {0.3f, 0.54f}, {0.5f, 0.56f}, {0.7f, 0.54f}, {0.94f, 0.52f}, {0.78f, 0.64f},
                         {0.6f, 0.72f}, {0.4f, 0.72f}, {0.22f, 0.64f}});
    Color lip = p.pick({Color(0.66f, 0.18f, 0.22f), Color(0.72f, 0.26f, 0.28f), Color(0.58f, 0.16f, 0.2f)});
    SpriteMask both = p.cut(upper);
    // Both lips become one mask, so they share one shadow and one cut edge.
    both.unite(p.cut(lower));
    p.base(both, shadeColor(lip, 0.85f));
    p.layer(p.cut(p.poly({{0.24f, 0.58f}, {0.5f, 0.6f}, {0.76f, 0.58f}, {0.6f, 0.68f}, {0.4f, 0.68f}}), 0.3f),
            shadeColor(lip, 1.12f), 0.15f);
    // This line follows the narrow gap between the lips: in the middle the upper lip ends at 0.53,
    // the lower one starts at 0.56 and the line passes at 0.545.
    p.ink(p.stroke(p.poly({{0.08f, 0.52f}, {0.3f, 0.52f}, {0.5f, 0.545f}, {0.7f, 0.52f}, {0.92f, 0.52f}}), 0.022f));
}

void hand(CutoutPainter& p, bool right) {
    // Coordinates are written for one hand and mirrored for the right one; the thumb centre at
    // 0.22 moves to 0.78.
    auto m = [right](float u) { return right ? 1.f - u : u; };
    Color skin = p.pick({Color(0.87f, 0.68f, 0.52f), Color(0.8f, 0.6f, 0.45f), Color(0.9f, 0.74f, 0.6f)});
    SpriteMask shape = p.cut(p.poly({{m(0.3f), 0.45f}, {m(0.74f), 0.45f}, {m(0.78f), 0.7f}, {m(0.7f), 0.92f},
                                     {m(0.36f), 0.92f}, {m(0.28f), 0.72f}}));
    // Each row holds the centre u, the centre v before 0.05 is added, and the half height. The
    // first finger spans 0.18 to 0.52, so it overlaps the palm, which starts at 0.45; a finger
    // that ended above that would float free.
    const float fingers[4][3] = {{0.36f, 0.3f, 0.17f}, {0.47f, 0.25f, 0.21f}, {0.58f, 0.27f, 0.19f},
                                 {0.69f, 0.33f, 0.15f}};
    for (auto& f : fingers) {
        SpriteMask finger = p.mask();
        finger.fillPolygon(p.ellipse(m(f[0]), f[1] + 0.05f, 0.055f, f[2]));
        shape.unite(finger);
    }
    // The thumb leans away from the fingers.
    Poly thumb;
    for (int i = 0; i < 24; ++i) {
        float a = 2.f * kPi * float(i) / 24.f;
        float x = 0.06f * std::cos(a), y = 0.15f * std::sin(a);
        // m() mirrors only the thumb's centre, not the offsets x and y, so the turn has to change
        // sign with the hand.
        float turn = right ? 0.7f : -0.7f;
        thumb.push_back(p.at(m(0.22f) + x * std::cos(turn) - y * std::sin(turn), 0.6f + x * std::sin(turn) + y * std::cos(turn)));
    }
    SpriteMask t = p.mask();
    t.fillPolygon(thumb);
    shape.unite(t);
    // Drawn only after palm, fingers and thumb are united, so no shadow or cut edge falls between
    // them.
    p.base(shape, skin);
    // These are the midpoints between neighbouring finger centres, such as 0.415 between 0.36 and
    // 0.47, and they must move along with the finger table.
    for (float u : {0.415f, 0.525f, 0.635f})
        p.ink(p.stroke(p.poly({{m(u), 0.36f}, {m(u), 0.5f}}), 0.012f), shadeColor(skin, 0.55f).withAlpha(0.6f));
    p.ink(p.stroke(p.poly({{m(0.34f), 0.62f}, {m(0.5f), 0.66f}, {m(0.66f), 0.6f}}), 0.012f),
          shadeColor(skin, 0.55f).withAlpha(0.5f));
}

void blob(CutoutPainter& p, Color body) {
    Poly outline;
    float phase = p.noise().range(0.f, 100.f);
    int spikes = p.noise().rangeInt(5, 9);
    for (int i = 0; i < 72; ++i) {
        float a = 2.f * kPi * float(i) / 72.f;
        // Neighbouring points read nearby places on the noise line, so the radius changes
        // gradually; the random phase picks the stretch that is read.
        float r = 0.34f * (0.82f + 0.3f * p.noise().line(phase + float(i) * 0.25f));
        // With 6 spikes every 12th point is pushed out, one each 60 degrees. The range 5 to 9
        // keeps the step between 8 and 14, so the remainder is never taken by zero.
        if (i % (72 / spikes) == 0) r *= 1.22f;
        outline.push_back(p.at(0.5f + r * std::cos(a), 0.54f + r * 0.92f * std::sin(a)));
    }
    p.base(p.cut(outline, 0.4f), body);
    p.layer(p.cut(p.ellipse(0.42f, 0.62f, 0.16f, 0.12f)), shadeColor(body, 1.15f), 0.2f);
    for (float u : {0.39f, 0.61f}) {
        // The radius is drawn anew for each eye, so the two usually differ; the pupil scales with
        // its own eye.
        float r = p.noise().range(0.065f, 0.09f);
        p.layer(p.cut(p.ellipse(u, 0.44f, r, r)), kOffWhite, 0.25f);
        SpriteMask pupil = p.mask();
        pupil.fillPolygon(p.ellipse(u + p.noise().range(-0.02f, 0.02f), 0.45f, r * 0.45f, r * 0.45f));
        p.solid(pupil, Color(0.07f, 0.06f, 0.05f));
    }
    Poly teeth;
    teeth.push_back(p.at(0.33f, 0.62f));
    // Even points stay on the upper line at 0.62 and odd ones drop to 0.69, which makes three
    // hanging teeth.
    for (int i = 0; i <= 6; ++i) teeth.push_back(p.at(0.33f + 0.34f * float(i) / 6.f, i % 2 ? 0.69f : 0.62f));
    teeth.push_back(p.at(0.67f, 0.62f));
    p.layer(p.cut(teeth, 0.2f), kOffWhite, 0.15f);
}

void blade(CutoutPainter& p) {
    p.base(p.cut(p.poly({{0.5f, 0.05f}, {0.57f, 0.16f}, {0.56f, 0.66f}, {0.44f, 0.66f}, {0.43f, 0.16f}}), 0.3f),
           Color(0.74f, 0.76f, 0.78f));
    // A darker sheet over the right half only, starting at the centre line, which reads as a ridge
    // along the blade.
    p.layer(p.cut(p.poly({{0.5f, 0.07f}, {0.555f, 0.17f}, {0.55f, 0.64f}, {0.5f, 0.64f}}), 0.2f), Color(0.6f, 0.62f, 0.66f),
            0.1f);
    p.layer(p.cut(p.poly({{0.27f, 0.65f}, {0.73f, 0.65f}, {0.71f, 0.71f}, {0.29f, 0.71f}})), Color(0.68f, 0.52f, 0.22f));
    p.layer(p.cut(p.poly({{0.46f, 0.71f}, {0.54f, 0.71f}, {0.54f, 0.88f}, {0.46f, 0.88f}})), Color(0.33f, 0.2f, 0.12f));
    p.layer(p.cut(p.ellipse(0.5f, 0.91f, 0.05f, 0.045f)), Color(0.68f, 0.52f, 0.22f));
}

void club(CutoutPainter& p) {
    Color wood = p.pick({Color(0.5f, 0.33f, 0.18f), Color(0.56f, 0.38f, 0.22f)});
    p.base(p.cut(p.poly({{0.36f, 0.1f}, {0.6f, 0.08f}, {0.66f, 0.3f}, {0.56f, 0.62f}, {0.54f, 0.92f}, {0.46f, 0.92f},
                         {0.44f, 0.62f}, {0.32f, 0.3f}})),
           wood);
    for (int i = 0; i < 4; ++i) {
        SpriteMask knot = p.mask();
        // The ranges keep the knots on the upper, wider part of the club, above the band drawn
        // afterwards.
        knot.fillPolygon(p.ellipse(p.noise().range(0.42f, 0.56f), p.noise().range(0.15f, 0.5f), 0.03f, 0.02f));
        p.solid(knot, shadeColor(wood, 0.6f));
    }
    p.layer(p.cut(p.poly({{0.44f, 0.72f}, {0.56f, 0.72f}, {0.56f, 0.8f}, {0.44f, 0.8f}})), Color(0.78f, 0.7f, 0.52f), 0.2f);
}

void bottle(CutoutPainter& p) {
    Color potion = p.pick({Color(0.75f, 0.15f, 0.18f), Color(0.3f, 0.62f, 0.32f), Color(0.25f, 0.42f, 0.72f),
                           Color(0.6f, 0.3f, 0.65f)});
    SpriteMask glass = p.cut(p.ellipse(0.5f, 0.63f, 0.27f, 0.27f));
    // The neck reaches down to 0.42 and the round body starts at 0.36, so the two join into one
    // piece of glass.
    glass.unite(p.cut(p.poly({{0.41f, 0.2f}, {0.59f, 0.2f}, {0.59f, 0.42f}, {0.41f, 0.42f}})));
    p.base(glass, Color(0.86f, 0.9f, 0.88f));
    SpriteMask liquid = p.mask();
    // A smaller radius than the glass, 0.235 against 0.27, leaves a clear rim around the liquid.
    liquid.fillPolygon(p.ellipse(0.5f, 0.63f, 0.235f, 0.235f));
    SpriteMask level = p.mask();
    // Everything below a slightly tilted line across the full width; intersecting with it gives
    // the liquid its slanted surface.
    level.fillPolygon(p.poly({{0.f, 0.56f}, {1.f, 0.53f}, {1.f, 1.f}, {0.f, 1.f}}));
    liquid.intersect(level);
    p.layer(liquid, potion, 0.15f);
    p.layer(p.cut(p.poly({{0.4f, 0.1f}, {0.6f, 0.1f}, {0.59f, 0.22f}, {0.41f, 0.22f}})), Color(0.72f, 0.55f, 0.36f));
    p.solid(p.cut(p.ellipse(0.37f, 0.58f, 0.03f, 0.09f)), Color(1.f, 1.f, 1.f, 0.55f));
}

void chest(CutoutPainter& p) {
    Color wood = p.pick({Color(0.55f, 0.34f, 0.2f), Color(0.48f, 0.3f, 0.2f)});
    Color metal = Color(0.75f, 0.6f, 0.28f);
    p.base(p.cut(p.poly({{0.1f, 0.42f}, {0.9f, 0.42f}, {0.88f, 0.86f}, {0.12f, 0.86f}})), wood);
    // The lid reaches down to 0.44 and the box starts at 0.42, so no gap shows between them. The
    // bands and the lock come later because they lie across both.
    p.layer(p.cut(p.poly({{0.1f, 0.44f}, {0.14f, 0.28f}, {0.3f, 0.2f}, {0.7f, 0.2f}, {0.86f, 0.28f}, {0.9f, 0.44f}})),
            shadeColor(wood, 1.15f));
    for (float u : {0.26f, 0.74f})
        p.layer(p.cut(p.poly({{u - 0.04f, 0.21f}, {u + 0.04f, 0.21f}, {u + 0.04f, 0.86f}, {u - 0.04f, 0.86f}}), 0.2f),
                metal, 0.2f);
    p.layer(p.cut(p.poly({{0.43f, 0.4f}, {0.57f, 0.4f}, {0.57f, 0.55f}, {0.43f, 0.55f}})), metal, 0.3f);
    SpriteMask hole = p.mask();
    hole.fillPolygon(p.ellipse(0.5f, 0.46f, 0.018f, 0.025f));
    p.solid(hole, Color(0.1f, 0.08f, 0.06f));
}

void figure(CutoutPainter& p) {
    Color cloak = p.pick({Color(0.26f, 0.3f, 0.38f), Color(0.36f, 0.3f, 0.26f), Color(0.3f, 0.36f, 0.3f)});
    p.base(p.cut(p.poly({{0.36f, 0.4f}, {0.64f, 0.4f}, {0.76f, 0.92f}, {0.24f, 0.92f}})), cloak);
    p.layer(p.cut(p.ellipse(0.5f, 0.3f, 0.12f, 0.13f)), Color(0.85f, 0.7f, 0.56f));
    // One of two kinds of headgear: a brim with a crown, or a hood.
    if (p.noise().uniform() < 0.5f) {
        p.layer(p.cut(p.poly({{0.3f, 0.2f}, {0.7f, 0.2f}, {0.7f, 0.23f}, {0.3f, 0.23f}})), Color(0.15f, 0.13f, 0.12f));
        p.layer(p.cut(p.poly({{0.4f, 0.06f}, {0.6f, 0.06f}, {0.62f, 0.21f}, {0.38f, 0.21f}})), Color(0.18f, 0.16f, 0.14f));
    } else {
        // The hood is an arch: its inner edge leaves the face open between 0.4 and 0.6 below 0.28,
        // where the eyes go.
        p.layer(p.cut(p.poly({{0.5f, 0.1f}, {0.66f, 0.22f}, {0.66f, 0.44f}, {0.6f, 0.44f}, {0.6f, 0.28f}, {0.4f, 0.28f},
                              {0.4f, 0.44f}, {0.34f, 0.44f}, {0.34f, 0.22f}})),
                shadeColor(cloak, 0.8f));
    }
    for (float u : {0.46f, 0.54f}) {
        SpriteMask e = p.mask();
        e.fillPolygon(p.ellipse(u, 0.31f, 0.014f, 0.014f));
        p.solid(e, Color(0.1f, 0.08f, 0.07f));
    }
}

// The neutral lump used for unknown shapes; its outline is made like the blob's, but without
// spikes.
void grey(CutoutPainter& p) {
    Poly outline;
    float phase = p.noise().range(0.f, 100.f);
    for (int i = 0; i < 48; ++i) {
        float a = 2.f * kPi * float(i) / 48.f;
        float r = 0.36f * (0.9f + 0.15f * p.noise().line(phase + float(i) * 0.3f));
        outline.push_back(p.at(0.5f + r * std::cos(a), 0.5f + r * std::sin(a)));
    }
    p.base(p.cut(outline), Color(0.62f, 0.62f, 0.6f));
}

using Recipe = std::function<void(CutoutPainter&)>;

// Built once, on the first call. The std::less<> comparator lets a string_view be looked up
// without making a std::string. Names must match exactly, including case, and several names may
// share a recipe.
const std::map<std::string, Recipe, std::less<>>& recipes() {
    static const std::map<std::string, Recipe, std::less<>> r = {
        {"heart", heart},
        {"eye", eye},
        {"mouth", mouth},
        {"lips", mouth},
        {"hand", [](CutoutPainter& p) { hand(p, false); }},
        {"handL", [](CutoutPainter& p) { hand(p, false); }},
        {"handR", [](CutoutPainter& p) { hand(p, true); }},
        {"monster",
         [](CutoutPainter& p) {
             blob(p, p.pick({Color(0.36f, 0.45f, 0.3f), Color(0.45f, 0.32f, 0.45f), Color(0.5f, 0.36f, 0.25f),
                             Color(0.3f, 0.38f, 0.45f)}));
         }},
        {"blade", blade},
        {"weapon", blade},
        {"club", club},
        {"bottle", bottle},
        {"potion", bottle},
        {"chest", chest},
        {"box", chest},
        {"figure", figure},
        {"stranger", figure},
        {"grey", grey},
    };
    return r;
}

} // namespace

bool CutoutSprite::knowsShape(std::string_view shape) { return recipes().count(shape) != 0; }

std::string_view CutoutSprite::shapeForPicture(std::string_view picture) {
    std::string p(picture);
    // The cast is needed because tolower is undefined for negative char values, which bytes
    // outside ASCII can have.
    for (char& c : p) c = char(std::tolower(static_cast<unsigned char>(c)));
    struct Word {
        const char* word;
        const char* shape;
    };
    // The first word found anywhere in the name wins, so order matters: "handl" and "handr" must
    // stand before "hand", or "handLeft" would give the plain hand. Likewise "snowman_enemy"
    // becomes a figure, because "man" comes before "enemy".
    static const Word words[] = {
        {"heart", "heart"}, {"eye", "eye"}, {"mouth", "mouth"}, {"lip", "mouth"}, {"handl", "handL"},
        {"handr", "handR"}, {"hand", "hand"}, {"chest", "chest"}, {"box", "chest"}, {"potion", "bottle"},
        {"drug", "bottle"}, {"bottle", "bottle"}, {"drink", "bottle"}, {"club", "club"}, {"stick", "club"},
        {"hammer", "club"}, {"sword", "blade"}, {"blade", "blade"}, {"knife", "blade"}, {"dagger", "blade"},
        {"spear", "blade"}, {"axe", "blade"}, {"weapon", "blade"}, {"npc", "figure"}, {"man", "figure"},
        {"woman", "figure"}, {"stranger", "figure"}, {"figure", "figure"}, {"monster", "monster"},
        {"enemy", "monster"}, {"ghost", "monster"}, {"beast", "monster"}, {"boss", "monster"}};
    for (const Word& w : words)
        if (p.find(w.word) != std::string::npos) return w.shape;
    return "grey";
}

SpriteImage CutoutSprite::generate(std::string_view shape, std::string_view seedName, float width, float height,
                                   float pixelsPerUnit) {
    CutoutPainter painter(width, height, pixelsPerUnit, seedName);
    // A shape without a recipe falls back to grey, so the caller still gets a picture.
    auto it = recipes().find(shape);
    (it != recipes().end() ? it->second : Recipe(grey))(painter);
    return painter.take();
}

} // namespace QuillHost
