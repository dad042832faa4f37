#include "host/sdl/TableSprite.h"

#include "host/sdl/PaperFinish.h"
#include "host/sdl/PaperOutline.h"
#include "host/sdl/PaperSprite.h"
#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace QuillHost {

namespace {

// Sections: the drawing surface; chalk pictograms of the body's places; the
// fist stamp, the face and the tape; the aiming arrow.

constexpr float kPi = 3.14159265358979f;
constexpr Color kChalk = Color(0.93f, 0.9f, 0.82f, 0.5f);
constexpr Color kInk = Color::fromBytes(0x22, 0x22, 0x22);
constexpr Color kStampRed = Color::fromBytes(0xB3, 0x26, 0x1E);
constexpr Color kGold = Color::fromBytes(0xD4, 0xA8, 0x48);

// --- the drawing surface -------------------------------------------------

// A picture whose drawing box is the requested rectangle; `base` (already
// drawn, e.g. a chalked place) sets the size and the padding.
struct Surface {
    Surface(SpriteImage base, float pixelsPerUnit, std::string_view seedName)
        : image(std::move(base)), noise(SpriteNoise::seedOf(seedName)), ppu(pixelsPerUnit) {
        float pad = float(image.padding);
        box = {pad, pad, float(image.width()) - pad, float(image.height()) - pad};
    }
    static Surface clear(float width, float height, float ppu, std::string_view seedName) {
        int pad = std::max(2, int(std::ceil(4.f * ppu)));
        SpriteImage img(std::max(1, int(std::lround(width * ppu))) + 2 * pad,
                        std::max(1, int(std::lround(height * ppu))) + 2 * pad);
        img.padding = pad;
        return Surface(std::move(img), ppu, seedName);
    }
    SpriteMask blank() const { return SpriteMask(image.width(), image.height()); }
    PaperFinish finish() { return PaperFinish(image, noise, ppu); }
    float px(float u) const { return u * ppu; }
    float cx() const { return (box.x0 + box.x1) * 0.5f; }
    float cy() const { return (box.y0 + box.y1) * 0.5f; }
    // A point by fractions of the box (0, 0 upper left).
    SpritePoint at(float u, float v) const { return {box.x0 + u * box.width(), box.y0 + v * box.height()}; }

    SpriteImage image;
    SpriteNoise noise;
    float ppu;
    PixelBox box;
};

std::vector<SpritePoint> closed(std::vector<SpritePoint> pts) {
    if (!pts.empty()) pts.push_back(pts.front());
    return pts;
}

void chalk(Surface& s, const SpriteMask& lines) { s.finish().ink(lines, kChalk, 0.55f); }

// --- chalk pictograms of the body's places -------------------------------

// The largest square in the middle of the box, shrunk by `k`.
PixelBox middleSquare(const Surface& s, float k) {
    float side = std::min(s.box.width(), s.box.height()) * k;
    return {s.cx() - side * 0.5f, s.cy() - side * 0.5f, s.cx() + side * 0.5f, s.cy() + side * 0.5f};
}

// An open hand, palm and five fingers, as a chalk outline; `left` mirrors it.
void chalkHand(Surface& s, bool left) {
    PixelBox b = middleSquare(s, 0.62f);
    auto P = [&](float u, float v) {
        if (left) u = 1.f - u;
        return SpritePoint{b.x0 + u * b.width(), b.y0 + v * b.height()};
    };
    SpriteMask m = s.blank();
    float w = std::max(1.f, s.px(1.6f));
    // Palm.
    m.strokePolyline({P(0.28f, 0.52f), P(0.26f, 0.8f), P(0.4f, 0.97f), P(0.66f, 0.97f), P(0.78f, 0.78f),
                      P(0.78f, 0.5f)},
                     w);
    // Four fingers up, the thumb out to the side.
    const float tips[4][2] = {{0.34f, 0.08f}, {0.48f, 0.02f}, {0.61f, 0.06f}, {0.73f, 0.18f}};
    for (int i = 0; i < 4; ++i) {
        float base = 0.3f + 0.13f * float(i), tipU = tips[i][0], tipV = tips[i][1];
        m.strokePolyline({P(base, 0.52f), P(tipU, tipV), P(tipU + 0.08f, tipV + 0.02f), P(base + 0.11f, 0.5f)}, w);
    }
    m.strokePolyline({P(0.28f, 0.6f), P(0.08f, 0.42f), P(0.04f, 0.48f), P(0.26f, 0.76f)}, w);
    chalk(s, m);
}

void chalkEye(Surface& s) {
    PixelBox b = middleSquare(s, 0.7f);
    float cx = s.cx(), cy = s.cy(), rx = b.width() * 0.5f, ry = b.height() * 0.26f;
    std::vector<SpritePoint> almond;
    for (int i = 0; i <= 32; ++i) {
        float t = float(i) / 32.f * 2.f * kPi;
        float y = std::sin(t) * ry * (std::sin(t) > 0.f ? 0.8f : 1.f);
        almond.push_back({cx + std::cos(t) * rx, cy + y});
    }
    SpriteMask m = s.blank();
    float w = std::max(1.f, s.px(1.6f));
    m.strokePolyline(almond, w);
    m.strokePolyline(closed(ellipsePolygon(cx, cy, ry * 0.75f, ry * 0.75f, 24)), w);
    m.fillEllipse(cx, cy, ry * 0.28f, ry * 0.28f);
    chalk(s, m);
}

void chalkLips(Surface& s) {
    PixelBox b = middleSquare(s, 0.7f);
    float cx = s.cx(), cy = s.cy(), rx = b.width() * 0.5f, ry = b.height() * 0.2f;
    SpriteMask m = s.blank();
    float w = std::max(1.f, s.px(1.6f));
    // Upper lip with its bow, lower lip, and the line between them.
    m.strokePolyline({{cx - rx, cy}, {cx - rx * 0.5f, cy - ry}, {cx, cy - ry * 0.55f}, {cx + rx * 0.5f, cy - ry}, {cx + rx, cy}}, w);
    m.strokePolyline({{cx - rx, cy}, {cx - rx * 0.45f, cy + ry * 1.1f}, {cx + rx * 0.45f, cy + ry * 1.1f}, {cx + rx, cy}}, w);
    m.strokePolyline({{cx - rx * 0.85f, cy}, {cx, cy + ry * 0.15f}, {cx + rx * 0.85f, cy}}, std::max(1.f, w * 0.7f));
    chalk(s, m);
}

// The boss's place: a gold dashed frame and a small crown.
void bossPlace(Surface& s) {
    SpriteMask frame = s.blank();
    PaperOutline outline(s.noise, s.ppu);
    auto pts = closed(outline.rounded(s.box.inset(s.px(7.f)), 6.f));
    float on = s.px(10.f), off = s.px(6.f), run = 0.f;
    std::vector<SpritePoint> dash;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        SpritePoint a = pts[i], b = pts[i + 1];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        for (float t = 0.f; t < len; t += std::max(1.f, s.px(1.f))) {
            SpritePoint p{a.x + (b.x - a.x) * t / std::max(len, 1e-3f), a.y + (b.y - a.y) * t / std::max(len, 1e-3f)};
            if (std::fmod(run + t, on + off) < on) {
                dash.push_back(p);
            } else if (!dash.empty()) {
                frame.strokePolyline(dash, std::max(1.f, s.px(1.6f)));
                dash.clear();
            }
        }
        run += len;
    }
    if (dash.size() > 1) frame.strokePolyline(dash, std::max(1.f, s.px(1.6f)));
    s.finish().ink(frame, kGold.withAlpha(0.6f), 0.4f);
    PixelBox b = middleSquare(s, 0.42f);
    auto P = [&](float u, float v) { return SpritePoint{b.x0 + u * b.width(), b.y0 + v * b.height()}; };
    SpriteMask crown = s.blank();
    crown.strokePolyline(closed({P(0.1f, 0.75f), P(0.05f, 0.3f), P(0.3f, 0.55f), P(0.5f, 0.2f), P(0.7f, 0.55f),
                                 P(0.95f, 0.3f), P(0.9f, 0.75f)}),
                         std::max(1.f, s.px(1.8f)));
    s.finish().ink(crown, kGold.withAlpha(0.55f), 0.4f);
}

// --- the fist stamp, the face and the tape --------------------------------

// The hit-the-table button: a red rubber stamp of a fist in a ring.
void stampFist(Surface& s) {
    float r = std::min(s.box.width(), s.box.height()) * 0.48f, cx = s.cx(), cy = s.cy();
    SpriteMask ink = s.blank();
    ink.fillEllipse(cx, cy, r, r);
    SpriteMask inner = s.blank();
    inner.fillEllipse(cx, cy, r * 0.86f, r * 0.86f);
    ink.subtract(inner);
    // The fist: four knuckles over a rounded back, the thumb across.
    float k = r * 0.16f;
    for (int i = 0; i < 4; ++i) ink.fillEllipse(cx - r * 0.36f + float(i) * k * 1.55f, cy - r * 0.2f, k, k * 1.1f);
    PaperOutline outline(s.noise, s.ppu);
    ink.fillPolygon(outline.rounded({cx - r * 0.5f, cy - r * 0.2f, cx + r * 0.5f, cy + r * 0.45f}, r * 0.02f / s.ppu * 8.f));
    SpriteMask gaps = s.blank();
    for (int i = 1; i < 4; ++i) {
        float x = cx - r * 0.36f + (float(i) - 0.5f) * k * 1.55f;
        gaps.strokePolyline({{x, cy - r * 0.3f}, {x, cy - r * 0.02f}}, std::max(1.f, r * 0.05f));
    }
    gaps.strokePolyline({{cx - r * 0.42f, cy + r * 0.12f}, {cx + r * 0.18f, cy + r * 0.12f}}, std::max(1.f, r * 0.06f));
    ink.subtract(gaps);
    // The wrist below.
    ink.fillPolygon({{cx - r * 0.3f, cy + r * 0.42f}, {cx + r * 0.32f, cy + r * 0.42f}, {cx + r * 0.26f, cy + r * 0.78f},
                     {cx - r * 0.24f, cy + r * 0.78f}});
    s.finish().ink(ink, kStampRed.withAlpha(0.92f), 0.45f);
}

// The face the body's cards belong to: a faint pencil outline of a head
// round the eyes and the mouth, with ears and a hint of hair.
void faceOutline(Surface& s) {
    float cx = s.cx(), cy = s.cy(), rx = s.box.width() * 0.47f, ry = s.box.height() * 0.47f;
    std::vector<SpritePoint> head;
    float phase = s.noise.range(0.f, 10.f);
    for (int i = 0; i <= 72; ++i) {
        float t = float(i) / 72.f * 2.f * kPi;
        float wob = 1.f + (s.noise.line(phase + float(i) * 0.15f) - 0.5f) * 0.03f;
        float chin = std::sin(t) > 0.f ? 1.f - 0.12f * std::pow(std::fabs(std::cos(t)), 3.f) : 1.f;
        head.push_back({cx + std::cos(t) * rx * wob * chin, cy + std::sin(t) * ry * wob});
    }
    SpriteMask m = s.blank();
    m.strokePolyline(head, std::max(1.f, s.px(1.4f)));
    for (float side : {-1.f, 1.f})
        m.strokePolyline({{cx + side * rx * 0.99f, cy - ry * 0.2f}, {cx + side * rx * 1.04f, cy - ry * 0.05f},
                          {cx + side * rx * 1.02f, cy + ry * 0.2f}, {cx + side * rx * 0.97f, cy + ry * 0.28f}},
                         std::max(1.f, s.px(1.2f)));
    for (int i = 0; i < 5; ++i) {
        float u = -0.5f + float(i) * 0.25f;
        m.strokePolyline({{cx + u * rx, cy - ry * 0.98f}, {cx + (u + 0.12f) * rx, cy - ry * 0.78f}}, std::max(1.f, s.px(1.f)));
    }
    s.finish().ink(m, kChalk.withAlpha(0.6f), 0.5f);
}

// Hazard tape: light and dark diagonal stripes on a strip with torn ends,
// left pale so the image's colour tints it.
void warningTape(Surface& s) {
    PaperOutline outline(s.noise, s.ppu);
    SpriteMask strip = s.blank();
    strip.fillPolygon(outline.tape(s.box));
    s.finish().shadow(strip, 0.3f, 0.6f);
    float period = std::max(4.f, s.box.height() * 0.9f);
    s.image.paint(strip, [&](int x, int y) {
        float u = std::fmod(float(x) + float(y) + 1000.f * period, period) / period;
        float light = u < 0.5f ? 1.f : 0.62f;
        float grain = 0.96f + 0.04f * s.noise.value(float(x) * 0.3f, float(y) * 0.3f);
        return Color(light * grain, light * grain, light * grain, 0.95f);
    });
    s.finish().cutEdge(strip, 0.25f);
}

// --- the aiming arrow -----------------------------------------------------

// A white shape with a soft ink rim and a small shadow, for tinting.
void tintable(Surface& s, const SpriteMask& shape) {
    s.finish().shadow(shape, 0.35f, 0.5f);
    s.image.paintSolid(shape, Color(1.f, 1.f, 1.f, 1.f));
    s.finish().cutEdge(shape, 0.45f);
}

// The arrow head points up; its tip is the middle of the top edge, where
// the pointer is (the template puts the pivot there).
std::vector<SpritePoint> headOutline(const Surface& s, float barb) {
    return {s.at(0.5f, 0.f), s.at(1.f, 0.62f), s.at(0.5f + barb, 0.5f), s.at(0.5f + barb, 1.f),
            s.at(0.5f - barb, 1.f), s.at(0.5f - barb, 0.5f), s.at(0.f, 0.62f)};
}

void headPlain(Surface& s) {
    SpriteMask m = s.blank();
    m.fillPolygon(headOutline(s, 0.14f));
    tintable(s, m);
}

// An empty hand reaching: the head carries a small open hand.
void headHand(Surface& s, bool left) {
    SpriteMask m = s.blank();
    m.fillPolygon(headOutline(s, 0.14f));
    tintable(s, m);
    SpriteMask hand = s.blank();
    float cx = s.cx() + (left ? -1.f : 1.f) * s.box.width() * 0.02f, top = s.box.y0 + s.box.height() * 0.42f;
    float w = s.box.width() * 0.05f;
    for (int i = 0; i < 4; ++i) {
        float x = cx - w * 2.2f + float(i) * w * 1.45f;
        hand.strokePolyline({{x, top + w * 2.f}, {x, top + w * (i == 1 || i == 2 ? 0.f : 0.6f)}}, std::max(1.f, w));
    }
    hand.fillEllipse(cx, top + w * 3.f, w * 2.6f, w * 1.6f);
    s.finish().ink(hand, kInk.withAlpha(0.55f), 0.2f);
}

// A strike with a tool: the head is a blade with a bevel line.
void headWeapon(Surface& s, bool left) {
    SpriteMask m = s.blank();
    float lean = left ? -0.06f : 0.06f;
    m.fillPolygon({s.at(0.5f + lean, 0.f), s.at(0.72f, 0.55f), s.at(0.6f, 0.62f), s.at(0.6f, 1.f), s.at(0.4f, 1.f),
                   s.at(0.4f, 0.62f), s.at(0.28f, 0.55f)});
    tintable(s, m);
    SpriteMask bevel = s.blank();
    bevel.strokePolyline({s.at(0.5f + lean, 0.08f), s.at(0.5f, 0.55f)}, std::max(1.f, s.px(1.2f)));
    bevel.strokePolyline({s.at(0.3f, 0.62f), s.at(0.7f, 0.62f)}, std::max(1.f, s.px(2.f)));
    s.finish().ink(bevel, kInk.withAlpha(0.5f), 0.2f);
}

// To the heart: the head ends in a small heart.
void headHeart(Surface& s) {
    SpriteMask m = s.blank();
    float r = s.box.width() * 0.2f;
    m.fillEllipse(s.cx() - r * 0.75f, s.box.y0 + r * 1.6f, r, r);
    m.fillEllipse(s.cx() + r * 0.75f, s.box.y0 + r * 1.6f, r, r);
    m.fillPolygon({{s.cx() - r * 1.7f, s.box.y0 + r * 1.9f}, {s.cx() + r * 1.7f, s.box.y0 + r * 1.9f},
                   {s.cx(), s.box.y0 + r * 4.f}});
    m.fillPolygon({s.at(0.4f, 0.6f), s.at(0.6f, 0.6f), s.at(0.6f, 1.f), s.at(0.4f, 1.f)});
    tintable(s, m);
}

// Eating: the head is a fork of three tines.
void headEat(Surface& s) {
    SpriteMask m = s.blank();
    float w = std::max(1.f, s.box.width() * 0.07f);
    for (float u : {0.32f, 0.5f, 0.68f}) m.strokePolyline({s.at(u, 0.02f), s.at(u, 0.42f)}, w);
    m.fillPolygon({s.at(0.26f, 0.38f), s.at(0.74f, 0.38f), s.at(0.6f, 0.62f), s.at(0.4f, 0.62f)});
    m.fillPolygon({s.at(0.44f, 0.6f), s.at(0.56f, 0.6f), s.at(0.56f, 1.f), s.at(0.44f, 1.f)});
    tintable(s, m);
}

// Where the arrow starts: a pin with a ring round it.
void startMark(Surface& s) {
    float r = std::min(s.box.width(), s.box.height()) * 0.48f;
    SpriteMask m = s.blank();
    m.fillEllipse(s.cx(), s.cy(), r, r);
    SpriteMask hole = s.blank();
    hole.fillEllipse(s.cx(), s.cy(), r * 0.72f, r * 0.72f);
    m.subtract(hole);
    m.fillEllipse(s.cx(), s.cy(), r * 0.34f, r * 0.34f);
    tintable(s, m);
}

// The shaft: a run of pencil dashes along its length (it is stretched).
void shaft(Surface& s) {
    SpriteMask m = s.blank();
    float cx = s.cx(), w = s.box.width() * 0.42f;
    m.fillPolygon({{cx - w, s.box.y0}, {cx + w, s.box.y0}, {cx + w, s.box.y1}, {cx - w, s.box.y1}});
    tintable(s, m);
}

using Recipe = std::function<void(Surface&)>;

const std::map<std::string, Recipe, std::less<>>& aimParts() {
    static const std::map<std::string, Recipe, std::less<>> r = {
        {"start_mark", startMark},
        {"shaft", shaft},
        {"head_hand", headPlain},
        {"head_handL", [](Surface& s) { headHand(s, true); }},
        {"head_handR", [](Surface& s) { headHand(s, false); }},
        {"head_weapon_f_l", [](Surface& s) { headWeapon(s, true); }},
        {"head_weapon_f_r", [](Surface& s) { headWeapon(s, false); }},
        {"head_heart", headHeart},
        {"head_eat", headEat},
    };
    return r;
}

// Styles drawn on a chalked place of the desk.
const std::map<std::string, Recipe, std::less<>>& places() {
    static const std::map<std::string, Recipe, std::less<>> r = {
        {"hand_back_left", [](Surface& s) { chalkHand(s, true); }},
        {"hand_back_right", [](Surface& s) { chalkHand(s, false); }},
        {"eye_back", chalkEye},
        {"mouth_back", chalkLips},
        {"boss_back", bossPlace},
    };
    return r;
}

// Styles on a clear background.
const std::map<std::string, Recipe, std::less<>>& marks() {
    static const std::map<std::string, Recipe, std::less<>> r = {
        {"stamp_fist", stampFist},
        {"face_outline", faceOutline},
        {"warning_tape", warningTape},
    };
    return r;
}

} // namespace

bool TableSprite::knowsStyle(std::string_view style) {
    return places().count(style) != 0 || marks().count(style) != 0;
}

bool TableSprite::knowsAimPart(std::string_view part) { return aimParts().count(part) != 0; }

SpriteImage TableSprite::generate(std::string_view style, std::string_view seedName, float width, float height,
                                  float ppu) {
    if (auto it = places().find(style); it != places().end()) {
        Surface s(PaperSprite::generate("slot", seedName, width, height, ppu), ppu, seedName);
        it->second(s);
        return std::move(s.image);
    }
    Surface s = Surface::clear(width, height, ppu, seedName);
    if (auto it = marks().find(style); it != marks().end()) it->second(s);
    return std::move(s.image);
}

SpriteImage TableSprite::aim(std::string_view part, std::string_view seedName, float width, float height, float ppu) {
    Surface s = Surface::clear(width, height, ppu, seedName);
    if (auto it = aimParts().find(part); it != aimParts().end()) it->second(s);
    return std::move(s.image);
}

} // namespace QuillHost
