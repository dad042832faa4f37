/*
 * Makes small decorative marks as pictures on a clear background, each from a named recipe run on
 * a fresh canvas. A lookup in one table picks the recipe, which either fills masks and inks or
 * paints them onto the canvas image, or sets the pixels directly; the image is then moved out to
 * the caller. Recipes share the canvas's noise, whose random draws come in sequence, so adding or
 * reordering a draw changes the look of what is drawn after it.
 */
#include "host/sdl/MarkSprite.h"

#include "host/sdl/PaperFinish.h"
#include "host/sdl/PaperOutline.h"
#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kPencilRed = Color::fromBytes(0xB3, 0x26, 0x1E);
constexpr Color kInk = Color::fromBytes(0x22, 0x22, 0x22);

// The working surface of one mark. `box` is the asked size in pixels, set inside a larger image so
// that strokes and blurs can spill over its edge. For example, 20 by 10 units at 2 pixels per unit
// gives a pad of 8, an image of 56 by 36 and a box from (8, 8) to (48, 28).
struct MarkCanvas {
    MarkCanvas(float width, float height, float pixelsPerUnit, std::string_view seedName)
        : noise(SpriteNoise::seedOf(seedName)), ppu(pixelsPerUnit) {
        pad = std::max(2, int(std::ceil(4.f * ppu)));
        // At least one pixel of box remains even for a zero size, so recipes can divide by the
        // box's width and height.
        int w = std::max(1, int(std::lround(width * ppu))) + 2 * pad;
        int h = std::max(1, int(std::lround(height * ppu))) + 2 * pad;
        image = SpriteImage(w, h);
        image.padding = pad;
        box = {float(pad), float(pad), float(w - pad), float(h - pad)};
    }
    // Masks have the size of the whole image, padding included, so box coordinates work unchanged
    // in both.
    SpriteMask blank() const { return SpriteMask(image.width(), image.height()); }
    float px(float u) const { return u * ppu; }
    // The finish keeps references to this canvas's image and noise, so it must not outlive the
    // canvas; inking through it also moves the shared noise on.
    PaperFinish finish() { return PaperFinish(image, noise, ppu); }

    SpriteNoise noise;
    float ppu;
    int pad = 0;
    SpriteImage image;
    PixelBox box;
};

// A pencil line that wobbles a little and presses harder in the middle.
void pencil(MarkCanvas& c, const std::vector<SpritePoint>& line, float widthUnits, Color colour) {
    // The line is inked as given: any wobble has to be put into the points beforehand, and the
    // uneven pressure comes from the ink's roughness. The width never drops below one pixel, so
    // thin lines survive low densities.
    SpriteMask m = c.blank();
    m.strokePolyline(line, std::max(1.f, c.px(widthUnits)));
    c.finish().ink(m, colour, 0.35f);
}

// Pushes each point along a smooth noise curve, starting at a random phase so that two lines bend
// differently. One value moves both axes, y by less: noise 0.75 with 0.8 units at 2 pixels per
// unit moves a point 0.8 pixels right and 0.48 down.
std::vector<SpritePoint> wobble(MarkCanvas& c, std::vector<SpritePoint> pts, float units) {
    float phase = c.noise.range(0.f, 50.f);
    for (size_t i = 0; i < pts.size(); ++i) {
        float d = (c.noise.line(phase + float(i) * 0.2f) - 0.5f) * 2.f * c.px(units);
        pts[i].x += d;
        pts[i].y += d * 0.6f;
    }
    return pts;
}

// The focus marker: a red pencil ring round the button, drawn in one go,
// the end running a little past the start.
void pencilCircle(MarkCanvas& c) {
    float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
    // Two units are kept free on each side for the stroke's width, the wobble and the growing
    // radius.
    float rx = c.box.width() * 0.5f - c.px(2.f), ry = c.box.height() * 0.5f - c.px(2.f);
    float start = c.noise.range(0.f, 2.f * kPi);
    std::vector<SpritePoint> pts;
    const int n = 96;
    // Point 96 completes the turn and ten more carry on for another 37.5 degrees. By then the
    // radius has grown by 5 percent, so the overlap runs beside the start of the line instead of
    // covering it.
    for (int i = 0; i <= n + 10; ++i) {
        float a = start + 2.f * kPi * float(i) / float(n);
        float grow = 1.f + 0.05f * float(i) / float(n); // the second pass rides a bit wider
        pts.push_back({cx + rx * grow * std::cos(a) * 0.97f, cy + ry * grow * std::sin(a) * 0.97f});
    }
    pencil(c, wobble(c, pts, 0.8f), 2.2f, kPencilRed);
}

// Rises by two units from left to right, since y grows downwards. The thickness is 35 percent of
// the box height, turned back into units because pencil() scales it again: a box 10 units high
// gets 3.5, one 4 units high the minimum of 1.5.
void strikeLine(MarkCanvas& c) {
    float y = (c.box.y0 + c.box.y1) * 0.5f;
    pencil(c, wobble(c, {{c.box.x0, y + c.px(1.f)}, {(c.box.x0 + c.box.x1) * 0.5f, y}, {c.box.x1, y - c.px(1.f)}}, 0.5f),
           std::max(1.5f, c.box.height() / c.ppu * 0.35f), kPencilRed);
}

void markDead(MarkCanvas& c) {
    const PixelBox& b = c.box;
    // Taken from the shorter side, so a long narrow box does not get overly thick strokes.
    float w = std::min(b.width(), b.height()) / c.ppu * 0.12f;
    pencil(c, wobble(c, {{b.x0, b.y0}, {b.x1, b.y1}}, 1.f), w, kPencilRed);
    pencil(c, wobble(c, {{b.x1, b.y0}, {b.x0, b.y1}}, 1.f), w, kPencilRed);
}

// From the middle of the bottom edge (the pivot) up to the top.
void clockHand(MarkCanvas& c) {
    float cx = (c.box.x0 + c.box.x1) * 0.5f;
    SpriteMask m = c.blank();
    // Half the box's width, so the base of the hand fills the box. The hub's radius is 1.4 times
    // this and it is centred on the bottom edge, so it reaches into the padding: a box 10 pixels
    // wide has a hub of radius 7.
    float w = c.box.width() * 0.5f;
    m.fillPolygon({{cx - w, c.box.y1}, {cx, c.box.y0}, {cx + w, c.box.y1}});
    m.fillEllipse(cx, c.box.y1, w * 1.4f, w * 1.4f);
    c.finish().ink(m, Color(0.55f, 0.12f, 0.1f, 0.95f), 0.f);
}

// A full notch is a filled shape; a lost one has its inside cut away, leaving a rim about one unit
// wide, and at least one pixel, in fainter ink.
void notch(MarkCanvas& c, bool full) {
    PaperOutline outline(c.noise, c.ppu);
    SpriteMask m = c.blank();
    m.fillPolygon(outline.rounded(c.box, std::min(c.box.width(), c.box.height()) / c.ppu * 0.4f));
    if (!full) {
        SpriteMask inner = c.blank();
        inner.fillPolygon(outline.rounded(c.box.inset(std::max(1.f, c.px(1.f))), 1.f));
        m.subtract(inner);
    }
    c.finish().ink(m, full ? Color(0.23f, 0.1f, 0.08f, 0.95f) : kInk.withAlpha(0.35f), full ? 0.15f : 0.f);
}

// Soft lights are white so the view can tint them.
void glow(MarkCanvas& c, bool ring) {
    float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
    float rx = c.box.width() * 0.5f, ry = c.box.height() * 0.5f;
    for (int y = 0; y < c.image.height(); ++y)
        for (int x = 0; x < c.image.width(); ++x) {
            // Distances are taken from pixel centres and scaled by the box, so d is 0 in the
            // middle and 1 on the ellipse that touches the box's sides, whatever its proportions.
            float dx = (float(x) + 0.5f - cx) / rx, dy = (float(y) + 0.5f - cy) / ry;
            float d = std::sqrt(dx * dx + dy * dy);
            // The ring is a bell curve brightest at d = 0.8; at d = 1 it still has about 0.06, so
            // it fades out beyond the box. The plain glow reaches zero exactly at d = 1.
            float a = ring ? std::exp(-std::pow((d - 0.8f) / 0.12f, 2.f)) : std::clamp(1.f - d, 0.f, 1.f);
            // Smooths both ends of the ramp so that neither the centre nor the rim shows a crease:
            // 0.5 stays 0.5, while 0.25 falls to about 0.16.
            if (!ring) a = a * a * (3.f - 2.f * a);
            if (a > 0.002f) c.image.set(x, y, Color(1.f, 1.f, 1.f, a));
        }
}

// A star with four points along the axes: eight corners 45 degrees apart, every second one pulled
// in to 22 percent of the radius. It takes nothing from the noise, so the seed does not change it.
void spark(MarkCanvas& c) {
    float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
    float r = std::min(c.box.width(), c.box.height()) * 0.5f;
    SpriteMask m = c.blank();
    std::vector<SpritePoint> star;
    for (int i = 0; i < 8; ++i) {
        float a = float(i) * kPi / 4.f;
        float rr = i % 2 == 0 ? r : r * 0.22f;
        star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
    }
    m.fillPolygon(star);
    c.image.paintSolid(m.blurred(std::max(1, int(c.px(0.5f)))), Color(1.f, 0.97f, 0.82f, 1.f));
}

// A streak behind a projectile, fading towards the left.
void trail(MarkCanvas& c) {
    const PixelBox& b = c.box;
    float cy = (b.y0 + b.y1) * 0.5f, half = b.height() * 0.5f;
    for (int y = 0; y < c.image.height(); ++y)
        for (int x = 0; x < c.image.width(); ++x) {
            // Runs from 0 at the box's left edge to 1 at its right, and drives both the strength
            // and the thickness of the streak.
            float u = std::clamp((float(x) - b.x0) / b.width(), 0.f, 1.f);
            // The streak's half height grows from 30 percent of the box's on the left to all of it
            // on the right; the minimum of one pixel keeps the division sound in very flat boxes.
            // Halfway along, the centre line has alpha 0.5, then 0.45 after the final factor.
            float v = std::fabs(float(y) + 0.5f - cy) / std::max(1.f, half * (0.3f + 0.7f * u));
            float a = u * std::clamp(1.f - v, 0.f, 1.f);
            if (a > 0.002f) c.image.set(x, y, Color(1.f, 1.f, 1.f, a * 0.9f));
        }
}

// The mark printed on a card's back: a round rubber stamp, ink only.
void reverseMark(MarkCanvas& c) {
    float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
    float r = std::min(c.box.width(), c.box.height()) * 0.48f;
    SpriteMask ring = c.blank();
    ring.fillEllipse(cx, cy, r, r);
    SpriteMask inner = c.blank();
    inner.fillEllipse(cx, cy, r * 0.84f, r * 0.84f);
    // Leaves a band 16 percent of the radius wide. The quill is added to the same mask afterwards,
    // so the cut does not touch it and one inking gives both the same patches.
    ring.subtract(inner);
    std::vector<SpritePoint> quill;
    // A quill feather across the middle.
    quill.push_back({cx - r * 0.5f, cy + r * 0.5f});
    quill.push_back({cx + r * 0.1f, cy - r * 0.2f});
    quill.push_back({cx + r * 0.5f, cy - r * 0.55f});
    quill.push_back({cx + r * 0.2f, cy + r * 0.05f});
    ring.fillPolygon(quill);
    c.finish().ink(ring, kInk.withAlpha(0.7f), 0.45f);
}

// Old film: a speck of dust with a hair or two, dark on the picture.
void dust(MarkCanvas& c) {
    float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
    float r = std::min(c.box.width(), c.box.height()) * 0.5f;
    SpriteMask m = c.blank();
    m.fillEllipse(cx + c.noise.range(-0.2f, 0.2f) * r, cy + c.noise.range(-0.2f, 0.2f) * r, r * 0.22f, r * 0.18f);
    for (int i = 0; i < 2; ++i) {
        std::vector<SpritePoint> hair;
        // Hairs start at the middle of the box, not at the shifted speck.
        float a = c.noise.range(0.f, 2.f * kPi), x = cx, y = cy;
        for (int k = 0; k < 8; ++k) {
            hair.push_back({x, y});
            // The heading drifts by up to half a radian a step, which curls the hair. Its seven
            // segments of 0.14 r come to 0.98 r, so the hair's line stays inside the box.
            a += c.noise.range(-0.5f, 0.5f);
            x += std::cos(a) * r * 0.14f;
            y += std::sin(a) * r * 0.14f;
        }
        m.strokePolyline(hair, std::max(0.8f, r * 0.04f));
    }
    c.image.paintSolid(m.blurred(1), Color(0.08f, 0.07f, 0.06f, 0.75f));
}

// Old film: a thin bright scratch running down the frame.
void scratch(MarkCanvas& c) {
    std::vector<SpritePoint> line;
    float x = (c.box.x0 + c.box.x1) * 0.5f;
    for (int k = 0; k <= 12; ++k) {
        float t = float(k) / 12.f;
        // Noise is sampled at steps of 0.4, so neighbouring points lean the same way and the
        // scratch sways instead of zigzagging.
        line.push_back({x + (c.noise.line(float(k) * 0.4f) - 0.5f) * c.box.width() * 0.6f, c.box.y0 + t * c.box.height()});
    }
    SpriteMask m = c.blank();
    m.strokePolyline(line, std::max(0.8f, c.px(0.8f)));
    c.image.paintSolid(m.blurred(1), Color(1.f, 0.98f, 0.92f, 0.6f));
}

// Blood, as red ink spilt on the table: a ragged blot round a point, `r`
// pixels across on average, squashed by `flat` (floor stains lie flat).
std::vector<SpritePoint> blot(MarkCanvas& c, float cx, float cy, float r, float flat) {
    std::vector<SpritePoint> edge;
    const int n = 40;
    float phase = c.noise.range(0.f, 50.f);
    for (int i = 0; i < n; ++i) {
        float a = 2.f * kPi * float(i) / float(n);
        // `r` acts as a radius here: a noise value of 0.5 gives exactly r, 0 gives 0.75 r and 1
        // gives 1.25 r.
        float rr = r * (0.75f + 0.5f * c.noise.line(phase + float(i) * 0.35f));
        edge.push_back({cx + rr * std::cos(a), cy + rr * flat * std::sin(a)});
    }
    return edge;
}

enum class BloodShape { Splash, Stab, Floor, Face };

void blood(MarkCanvas& c, BloodShape shape) {
    const PixelBox& b = c.box;
    float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
    float r = std::min(b.width(), b.height()) * 0.5f;
    // A floor stain takes its radius from the width and is squashed to the box's proportions. In a
    // box of 80 by 20 pixels r is 40 and flat 0.25, so it reaches 10 pixels up and down.
    float flat = shape == BloodShape::Floor ? b.height() / std::max(1.f, b.width()) : 1.f;
    if (shape == BloodShape::Floor) r = b.width() * 0.5f;
    SpriteMask m = c.blank();
    switch (shape) {
    case BloodShape::Splash:
    case BloodShape::Floor: {
        m.fillPolygon(blot(c, cx, cy, r * 0.55f, flat));
        // Drops thrown round the blot.
        for (int i = 0; i < 9; ++i) {
            // The blot's mean radius is 0.55 r, so the drops land near its rim or clear of it.
            float a = c.noise.range(0.f, 2.f * kPi), d = r * c.noise.range(0.62f, 0.92f);
            float dr = r * c.noise.range(0.03f, 0.09f);
            m.fillEllipse(cx + d * std::cos(a), cy + d * flat * std::sin(a), dr, dr * flat);
        }
        break;
    }
    case BloodShape::Stab: {
        // Sprayed from the lower left towards the upper right.
        m.fillPolygon(blot(c, cx - r * 0.3f, cy + r * 0.3f, r * 0.3f, 1.f));
        for (int i = 0; i < 7; ++i) {
            // Minus 45 degrees points up and to the right, as y grows downwards; each streak
            // strays up to half a radian from it.
            float a = -kPi / 4.f + c.noise.range(-0.5f, 0.5f), d = r * c.noise.range(0.4f, 0.95f);
            float ex = cx - r * 0.3f + d * std::cos(a), ey = cy + r * 0.3f + d * std::sin(a);
            m.strokePolyline({{cx - r * 0.3f, cy + r * 0.3f}, {ex, ey}}, std::max(1.f, r * c.noise.range(0.04f, 0.1f)));
            m.fillEllipse(ex, ey, r * 0.06f, r * 0.06f);
        }
        break;
    }
    case BloodShape::Face:
        // A smear with drips running down.
        m.fillPolygon(blot(c, cx, cy - r * 0.35f, r * 0.4f, 0.7f));
        for (int i = 0; i < 4; ++i) {
            // Drips start at the blot's centre height and within its width, so they hang from the
            // smear instead of floating free.
            float x = cx + r * c.noise.range(-0.35f, 0.35f), len = r * c.noise.range(0.3f, 0.8f);
            float w = std::max(1.f, r * c.noise.range(0.05f, 0.1f));
            m.strokePolyline({{x, cy - r * 0.35f}, {x, cy - r * 0.35f + len}}, w);
            m.fillEllipse(x, cy - r * 0.35f + len, w * 0.8f, w);
        }
        break;
    }
    // Floor stains are old and soaked in; fresh splashes are bright.
    Color colour = shape == BloodShape::Floor ? Color(0.42f, 0.06f, 0.05f, 0.7f) : Color(0.62f, 0.05f, 0.04f, 0.95f);
    c.finish().ink(m, colour, 0.15f);
}

using Recipe = std::function<void(MarkCanvas&)>;

// The splashes, floor stains and face stains the effect templates name
// (resources/Prefabs/EFX/README.md); each name its own seed.
void addBlood(std::map<std::string, Recipe, std::less<>>& r) {
    // The inner lambda copies the shape, because the stored recipe is called long after this
    // function has returned.
    auto shaped = [](BloodShape shape) { return [shape](MarkCanvas& c) { blood(c, shape); }; };
    for (const char* splash : {"littleblood", "midblood"})
        r[std::string("blood_") + splash] = shaped(BloodShape::Splash);
    for (const char* stab : {"stabblood1", "stabblood2", "stabblood5s"})
        r[std::string("blood_") + stab] = shaped(BloodShape::Stab);
    // The b and s stains use the same recipe; only the seed and size given to generate() set them
    // apart.
    for (int n = 1; n <= 7; ++n) {
        r["blood_floor_b" + std::to_string(n)] = shaped(BloodShape::Floor);
        r["blood_floor_s" + std::to_string(n)] = shaped(BloodShape::Floor);
    }
    for (int n = 1; n <= 4; ++n) r["blood_face" + std::to_string(n)] = shaped(BloodShape::Face);
}

// Built once, on the first call, and kept for the rest of the program, so the returned reference
// stays valid. knowsStyle() and generate() read this same table and cannot disagree; the
// transparent comparison lets both search by string_view without building a string.
const std::map<std::string, Recipe, std::less<>>& recipes() {
    static const std::map<std::string, Recipe, std::less<>> r = [] {
        std::map<std::string, Recipe, std::less<>> all = {
            {"pencil_circle", pencilCircle},
            {"strike_line", strikeLine},
            {"mark_dead", markDead},
            {"clock_hand", clockHand},
            {"notch_full", [](MarkCanvas& c) { notch(c, true); }},
            {"notch_lost", [](MarkCanvas& c) { notch(c, false); }},
            {"glow", [](MarkCanvas& c) { glow(c, false); }},
            {"recommend_ring", [](MarkCanvas& c) { glow(c, true); }},
            {"spark", spark},
            {"missile_trail", trail},
            {"reverse_mark", reverseMark},
            {"dust", dust},
            {"scratch", scratch},
        };
        addBlood(all);
        return all;
    }();
    return r;
}

} // namespace

bool MarkSprite::knowsStyle(std::string_view style) { return recipes().count(style) != 0; }

// An unknown style gives a clear picture of the padded size, not an error, so callers that care
// ask knowsStyle() first.
SpriteImage MarkSprite::generate(std::string_view style, std::string_view seedName, float width, float height,
                                 float pixelsPerUnit) {
    // A soft light is a smooth ramp with no edge: stretched from a quarter
    // of the pixels it looks the same, and a room-sized one held 4-8 MiB.
    if (style == "glow") pixelsPerUnit *= kGlowDensity;
    // Only "glow" has its density lowered: 200 by 100 units at 2 pixels per unit become a box of
    // 100 by 50 pixels, which the user of the picture has to stretch back to size.
    MarkCanvas c(width, height, pixelsPerUnit, seedName);
    if (auto it = recipes().find(style); it != recipes().end()) it->second(c);
    // The image is a member of a local, so without the explicit move it would be copied.
    return std::move(c.image);
}

} // namespace QuillHost
