/*
 * Paints a paper sprite for a style name into a fresh image that has a margin for the shadow. The
 * name is looked up in a table that pairs a colour with an edge and a mark; the edge becomes a
 * mask, and shadow, paper, mark and rim are laid over one another in that order. One noise source,
 * seeded by the caller's name, feeds colour, outline and finish in turn, so an added or removed
 * draw changes what follows it. The clock face takes the same steps without the table, and two
 * queries answer questions about a style without painting.
 */
#include "host/sdl/PaperSprite.h"

#include "host/sdl/PaperFinish.h"
#include "host/sdl/PaperOutline.h"
#include "host/sdl/SpriteNoise.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace QuillHost {

namespace {

constexpr float kPi = 3.14159265358979f;

// The edge picks the outline in outlineMask, the rim and strength in paint, and whether baseColour
// reports a colour. A new value needs its own case in outlineMask, or the mask stays empty.
enum class Edge { Torn, Scissor, Rounded, Round, Shield, Tape, Burst, Corner, Dart };
// Marks are mostly drawn over the paper by decorate. Three also act earlier: Tail adds to the
// outline, Hole cuts it before filling, and Chalk replaces the whole painting.
enum class Mark { None, Grid, Stamp, Foil, Dashed, Print, Ruled, Hole, Outline, Tail, Chalk, Ticks, Back, NameSlip };

// One table row. findStyle hands out copies, so a style family can change colour or mark without
// touching the table.
struct Style {
    const char* name;
    Color base;
    Edge edge;
    Mark mark;
};

constexpr Color kOffWhite = Color::fromBytes(0xEF, 0xE6, 0xD2);
constexpr Color kKraft = Color::fromBytes(0xB9, 0x8E, 0x5E);
constexpr Color kNewsprint = Color::fromBytes(0xD9, 0xD4, 0xC7);
constexpr Color kBlackCard = Color::fromBytes(0x23, 0x20, 0x1C);
constexpr Color kInk = Color::fromBytes(0x22, 0x22, 0x22);
constexpr Color kPaleBlue = Color::fromBytes(0xCB, 0xDB, 0xE6);
constexpr Color kRust = Color::fromBytes(0xA4, 0x4A, 0x30);
constexpr Color kSage = Color::fromBytes(0x9E, 0xAF, 0x8C);
constexpr Color kTape = Color::fromBytes(0xEE, 0xE2, 0xB8, 0.62f);
constexpr Color kGold = Color::fromBytes(0xD4, 0xA8, 0x48);
constexpr Color kHurtRed = Color::fromBytes(0xB8, 0x3A, 0x2C);
constexpr Color kHealGreen = Color::fromBytes(0x7F, 0xB0, 0x6A);

// The first row is the fallback for unknown names and must stay a sensible default. The rows mind,
// enemy, special, boss, temp, plain, corner and tag_small are looked up by name in findStyle
// without a null check, so they must not be renamed or removed alone.
constexpr Style kStyles[] = {
    {"plain", kOffWhite, Edge::Scissor, Mark::None},
    {"card", kOffWhite, Edge::Scissor, Mark::None},
    {"offwhite", kOffWhite, Edge::Scissor, Mark::None},
    {"kraft", kKraft, Edge::Torn, Mark::None},
    {"newsprint", kNewsprint, Edge::Torn, Mark::Print},
    {"black", kBlackCard, Edge::Scissor, Mark::None},
    {"mind", kPaleBlue, Edge::Scissor, Mark::Grid},
    {"enemy", kRust, Edge::Torn, Mark::NameSlip},
    {"special", kSage, Edge::Scissor, Mark::Stamp},
    {"boss", kBlackCard, Edge::Rounded, Mark::Foil},
    {"temp", kOffWhite, Edge::Scissor, Mark::Dashed},
    {"slip", kOffWhite, Edge::Scissor, Mark::Ruled},
    {"torn", kOffWhite, Edge::Torn, Mark::None},
    {"tag", kKraft, Edge::Round, Mark::Hole},
    {"disc", kOffWhite, Edge::Round, Mark::None},
    {"shield", kNewsprint, Edge::Shield, Mark::Outline},
    {"tape", kTape, Edge::Tape, Mark::None},
    {"bubble", kOffWhite, Edge::Scissor, Mark::Tail},
    {"slot", kOffWhite, Edge::Rounded, Mark::Chalk},
    // The names the card views use.
    {"tag_round", kKraft, Edge::Round, Mark::Hole},
    {"tag_small", kOffWhite, Edge::Round, Mark::None},
    {"tag_shield", kNewsprint, Edge::Shield, Mark::Outline},
    {"tag_block", Color::fromBytes(0xB8, 0xB4, 0xAA), Edge::Shield, Mark::Outline},
    {"tag_hurt", kHurtRed, Edge::Round, Mark::None},
    {"tag_heal", kHealGreen, Edge::Round, Mark::None},
    {"tag_round_clock", kOffWhite, Edge::Round, Mark::Ticks},
    {"tag_round_clock_yellow", Color::fromBytes(0xF0, 0xD4, 0x6A), Edge::Round, Mark::Ticks},
    {"tag_round_clock_orange", Color::fromBytes(0xE8, 0x9A, 0x48), Edge::Round, Mark::Ticks},
    {"tag_round_clock_red", Color::fromBytes(0xD0, 0x52, 0x3E), Edge::Round, Mark::Ticks},
    {"skill_slip", kOffWhite, Edge::Scissor, Mark::Ruled},
    {"speech_slip", kOffWhite, Edge::Scissor, Mark::Tail},
    {"tape_strip", kTape, Edge::Tape, Mark::None},
    {"tape_bit", kTape, Edge::Tape, Mark::None},
    {"boss_life", kBlackCard, Edge::Rounded, Mark::Foil},
    {"hit_burst", Color::fromBytes(0xC8, 0x4A, 0x2E), Edge::Burst, Mark::None},
    {"heal_burst", kHealGreen, Edge::Burst, Mark::None},
    {"missile_red", kHurtRed, Edge::Dart, Mark::None},
    {"corner", kRust, Edge::Corner, Mark::None},
};

// Colours of the kind corners, by the card type's number.
constexpr Color kCornerColours[] = {
    Color::fromBytes(0x8A, 0x84, 0x78), Color::fromBytes(0xA4, 0x4A, 0x30), Color::fromBytes(0x3A, 0x52, 0x9A),
    Color::fromBytes(0x5E, 0x8C, 0x4E), Color::fromBytes(0xB9, 0x8E, 0x5E), Color::fromBytes(0x3C, 0x6E, 0x70),
    Color::fromBytes(0x7A, 0x4E, 0x8C), Color::fromBytes(0xC8, 0x9A, 0x3A), Color::fromBytes(0x6E, 0x6A, 0x62),
    Color::fromBytes(0x9A, 0x3A, 0x52), Color::fromBytes(0x23, 0x20, 0x1C)};

// Skill effect badges by effect name; others get a colour from the name.
Color effectColour(std::string_view name, SpriteNoise& noise) {
    if (name == "fire") return Color::fromBytes(0xE0, 0x7A, 0x2E);
    if (name == "frost") return Color::fromBytes(0xB4, 0xD6, 0xE8);
    if (name == "poison") return Color::fromBytes(0x7E, 0xA6, 0x3E);
    if (name == "curse") return Color::fromBytes(0x6E, 0x4A, 0x86);
    if (name == "blessing") return Color::fromBytes(0xE6, 0xC8, 0x6A);
    if (name == "shield") return kNewsprint;
    // The colour comes from the noise and not from the letters of the name, so the same effect
    // drawn with another seed can differ. The range keeps each channel away from black and white.
    return Color(noise.range(0.3f, 0.85f), noise.range(0.3f, 0.85f), noise.range(0.3f, 0.85f));
}

// Card backs by their role number: 1 mind, 2 enemy, 3 special, 4 boss,
// 5 temporary, anything else plain.
std::string_view backStyle(std::string_view style) {
    constexpr std::string_view prefix = "card_back_";
    // Names outside this family pass through unchanged, so any style name can be sent through
    // here.
    if (!style.starts_with(prefix)) return style;
    std::string_view n = style.substr(prefix.size());
    if (n == "1") return "mind";
    if (n == "2") return "enemy";
    if (n == "3") return "special";
    if (n == "4") return "boss";
    if (n == "5") return "temp";
    return "plain";
}

// Returns null for a name that has no row; the comparison is on the text, and the first match
// wins.
const Style* lookStyle(std::string_view style) {
    for (const Style& s : kStyles)
        if (style == s.name) return &s;
    return nullptr;
}

// The style a name means, with the colour some families take from the name.
Style findStyle(std::string_view style, SpriteNoise& noise) {
    if (style.starts_with("card_reverse_")) {
        // Swaps the prefix so that the role number is read in one place. Skipping 13 characters
        // leaves what follows card_reverse_, so card_reverse_2 finds the enemy row.
        Style s = *lookStyle(backStyle("card_back_" + std::string(style.substr(13))));
        // Boss foil and the dashed line of temporary cards stay on the reverse; the other card
        // backs get the diamond lattice instead of their mark.
        if (s.mark == Mark::None || s.mark == Mark::Stamp || s.mark == Mark::Grid || s.mark == Mark::NameSlip)
            s.mark = Mark::Back;
        return s;
    }
    if (style.starts_with("corner_")) {
        Style s = *lookStyle("corner");
        // Text that is not a number reads as 0, and the clamp matches the eleven corner colours,
        // so corner_12 takes the last one.
        int t = std::atoi(std::string(style.substr(7)).c_str());
        s.base = kCornerColours[std::clamp(t, 0, 10)];
        return s;
    }
    if (style.starts_with("effect_")) {
        Style s = *lookStyle("tag_small");
        s.base = effectColour(style.substr(7), noise);
        return s;
    }
    if (const Style* s = lookStyle(backStyle(style))) return *s;
    return kStyles[0];
}

// The image and the piece's place within it; the painter and the finish both work on this one
// image.
struct Canvas {
    SpriteImage image;
    PixelBox box; // the piece's own rectangle, without the shadow margin
};

// Sizes come in units and leave in whole pixels. At 1.5 pixels per unit, a 100 by 140 piece gets a
// pad of 11, an image of 172 by 232 and a box from (11, 11) to (161, 221). The minimum of one
// pixel keeps the box from collapsing, which the outlines rely on when they divide by edge
// lengths.
Canvas makeCanvas(float width, float height, float ppu) {
    int pad = std::max(2, int(std::ceil(7.f * ppu)));
    int w = std::max(1, int(std::lround(width * ppu))) + 2 * pad;
    int h = std::max(1, int(std::lround(height * ppu))) + 2 * pad;
    Canvas c{SpriteImage(w, h), {float(pad), float(pad), float(w - pad), float(h - pad)}};
    // Tells the user of the image how wide the margin is, so the paper itself can be lined up.
    c.image.padding = pad;
    return c;
}

// Paints one piece on a canvas it does not own. The canvas and the noise are held by reference and
// must outlive the painter.
class PaperPainter {
public:
    PaperPainter(Canvas& canvas, SpriteNoise& noise, float ppu)
        : c_(canvas), noise_(noise), ppu_(ppu), outline_(noise, ppu), finish_(canvas.image, noise, ppu) {}

    void paint(const Style& style) {
        // An empty place has no paper, so it skips shadow, fill and rim altogether.
        if (style.mark == Mark::Chalk) {
            chalkPlace();
            return;
        }
        SpriteMask shape = outlineMask(style);
        // The hole is cut before the shadow and the fill, so both leave it open.
        if (style.mark == Mark::Hole) punchHole(shape);
        // Tape gets a far weaker shadow and finish than paper, and no rim further down.
        finish_.shadow(shape, style.edge == Edge::Tape ? 0.14f : 0.42f, style.edge == Edge::Tape ? 0.4f : 1.f);
        finish_.fill(shape, style.base, style.edge == Edge::Tape ? 0.4f : 1.f);
        decorate(style, shape);
        // The rim follows the marks so that they do not cover it. For cut edges, the threshold on
        // red plus green catches the black card, whose sum is about 0.26, and gives it the
        // stronger edge of 0.5.
        if (style.edge == Edge::Torn)
            finish_.tornRim(shape, mixColor(style.base, Color(1.f, 0.98f, 0.93f), 0.75f));
        else if (style.edge != Edge::Tape)
            finish_.cutEdge(shape, style.base.r + style.base.g < 0.4f ? 0.5f : 0.22f);
    }

private:
    float px(float u) const { return u * ppu_; }
    // Masks share the size of the image, so they can be combined with each other pixel by pixel.
    SpriteMask blank() const { return SpriteMask(c_.image.width(), c_.image.height()); }

    // Builds the silhouette that shadow, fill and rim share, so anything that should cast a shadow
    // has to be added here.
    SpriteMask outlineMask(const Style& style) {
        SpriteMask m = blank();
        PixelBox b = c_.box;
        switch (style.edge) {
        case Edge::Torn: m.fillPolygon(outline_.torn(b)); break;
        case Edge::Scissor: m.fillPolygon(outline_.scissor(b)); break;
        case Edge::Rounded: m.fillPolygon(outline_.rounded(b, 7.f)); break;
        case Edge::Round: m.fillPolygon(outline_.round(b)); break;
        case Edge::Shield: m.fillPolygon(outline_.shield(b)); break;
        case Edge::Tape: m.fillPolygon(outline_.tape(b)); break;
        case Edge::Burst: m.fillPolygon(burst(b)); break;
        case Edge::Corner: m.fillPolygon(outline_.handCut({{b.x0, b.y0}, {b.x1, b.y0}, {b.x0, b.y1}}, 0.3f)); break;
        case Edge::Dart: m.fillPolygon(dart(b)); break;
        }
        if (style.mark == Mark::Tail) {
            // The speaker's tail at the lower left.
            float x = b.x0 + b.width() * 0.18f, y = b.y1 - px(1.f);
            // The tail starts one unit above the bottom edge to overlap the body, and its tip ends
            // about six units below the box, which still fits in the seven-unit margin.
            m.fillPolygon(outline_.handCut({{x, y}, {x + px(16.f), y}, {x - px(6.f), y + px(7.f)}}, 0.3f));
        }
        return m;
    }

    // A jagged star of paper: a hit or a heal going off.
    std::vector<SpritePoint> burst(const PixelBox& b) {
        std::vector<SpritePoint> out;
        float cx = (b.x0 + b.x1) * 0.5f, cy = (b.y0 + b.y1) * 0.5f;
        int points = noise_.rangeInt(9, 13);
        // Even points are tips and odd ones are notches. With 10 tips there are 20 points, 18
        // degrees apart, each with its own random radius.
        for (int i = 0; i < points * 2; ++i) {
            float a = float(i) * kPi / float(points);
            float r = (i % 2 == 0 ? noise_.range(0.85f, 1.f) : noise_.range(0.45f, 0.6f));
            out.push_back({cx + r * b.width() * 0.5f * std::cos(a), cy + r * b.height() * 0.5f * std::sin(a)});
        }
        return out;
    }

    // A paper dart pointing right, round at the back.
    std::vector<SpritePoint> dart(const PixelBox& b) {
        // The list starts at the tip, then follows a half circle from the bottom over the left to
        // the top. Its centre lies half the height from the left side, so the round back touches
        // the box.
        std::vector<SpritePoint> out{{b.x1, (b.y0 + b.y1) * 0.5f}};
        float r = b.height() * 0.5f, cx = b.x0 + r, cy = (b.y0 + b.y1) * 0.5f;
        for (int i = 0; i <= 16; ++i) {
            float a = kPi * 0.5f + kPi * float(i) / 16.f;
            out.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
        }
        return outline_.handCut(out, 0.3f);
    }

    // Cuts the shape in place and keeps the ring for holeRing, which runs later, after the fill.
    // In a 100 px square box the hole has radius 8 and its centre 16 px below the top, so the ring
    // of radius 16 just touches the top of the box.
    void punchHole(SpriteMask& shape) {
        float r = std::min(c_.box.width(), c_.box.height()) * 0.08f;
        float cx = c_.box.x0 + c_.box.width() * 0.5f, cy = c_.box.y0 + c_.box.height() * 0.16f;
        SpriteMask hole = blank();
        hole.fillEllipse(cx, cy, r, r);
        shape.subtract(hole);
        holeRing_ = blank();
        holeRing_.fillEllipse(cx, cy, r * 2.f, r * 2.f);
        holeRing_.subtract(hole);
    }

    // Marks that may run over the paper's edge get the shape to clip against; the others stay
    // inside by their inset or position.
    void decorate(const Style& style, const SpriteMask& shape) {
        switch (style.mark) {
        case Mark::Grid: grid(shape); break;
        case Mark::Stamp: stamp(shape); break;
        case Mark::Foil: foil(); break;
        case Mark::Dashed: dashed(); break;
        case Mark::Print: print(shape); break;
        case Mark::Ruled: ruled(shape); break;
        case Mark::Hole: holeRing(style); break;
        case Mark::Outline: innerOutline(); break;
        case Mark::Ticks: ticks(); break;
        case Mark::Back: backOrnament(shape); break;
        case Mark::NameSlip: nameSlip(); break;
        case Mark::None:
        case Mark::Tail:
        case Mark::Chalk: break;
        }
    }

    std::vector<SpritePoint> wobblyLine(SpritePoint a, SpritePoint b, float wobble) {
        std::vector<SpritePoint> line;
        float len = std::hypot(b.x - a.x, b.y - a.y);
        int n = std::max(2, int(len / px(6.f)));
        // The unit normal of the line, along which the points are shifted. The two ends must
        // differ, because the length is the divisor.
        float nx = -(b.y - a.y) / len, ny = (b.x - a.x) / len;
        // A fresh phase for each call keeps parallel lines from wobbling in step.
        float phase = noise_.range(0.f, 100.f);
        for (int i = 0; i <= n; ++i) {
            float t = float(i) / float(n);
            // Noise is centred on 0.5 and doubled, so the line sways to both sides. It advances by
            // one per 20 units: a 120-unit line has 20 segments and passes over 6 steps of noise.
            float d = px(wobble) * (noise_.line(phase + t * len / px(20.f)) - 0.5f) * 2.f;
            line.push_back({a.x + (b.x - a.x) * t + nx * d, a.y + (b.y - a.y) * t + ny * d});
        }
        return line;
    }

    // An empty place on the desk: a faint hollow with a chalk outline.
    void chalkPlace() {
        SpriteMask hollow = blank();
        hollow.fillPolygon(outline_.rounded(c_.box, 8.f));
        c_.image.paintSolid(hollow.blurred(std::max(1, int(px(2.f)))), Color(0.02f, 0.01f, 0.f, 0.22f));
        SpriteMask line = blank();
        auto pts = outline_.rounded(c_.box.inset(px(2.f)), 7.f);
        // Repeating the first point closes the outline, so the dashes also cover the last stretch.
        pts.push_back(pts.front());
        // Dashes along the outline.
        std::vector<SpritePoint> dash;
        float run = 0.f, on = px(7.f), off = px(4.f);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            SpritePoint a = pts[i], b = pts[i + 1];
            float len = std::hypot(b.x - a.x, b.y - a.y);
            // Samples the segment about once per unit, at least a pixel apart. A segment of length
            // zero skips the loop, so the division by len inside is not reached.
            for (float t = 0.f; t < len; t += std::max(1.f, px(1.f))) {
                SpritePoint p{a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
                // Adding run carries the pattern across segments instead of restarting it on each
                // short piece of a corner. At one pixel per unit the cycle is 11: distance 25
                // leaves 3 and is drawn, while 31 leaves 9 and falls in a gap.
                bool drawOn = std::fmod(run + t, on + off) < on;
                if (drawOn) {
                    dash.push_back(p);
                } else if (!dash.empty()) {
                    line.strokePolyline(dash, std::max(1.f, px(1.4f)));
                    dash.clear();
                }
            }
            run += len;
        }
        // A dash still open when the outline ends has had no gap to finish it; a single point is
        // dropped because it makes no line.
        if (dash.size() > 1) line.strokePolyline(dash, std::max(1.f, px(1.4f)));
        finish_.ink(line, Color(0.93f, 0.9f, 0.82f, 0.55f), 0.55f);
    }

    // Mind cards: a pencil grid.
    void grid(const SpriteMask& shape) {
        SpriteMask lines = blank();
        const PixelBox& b = c_.box;
        float step = px(13.f);
        // One random offset below a full step serves both directions, so the grid does not start
        // at the same place on each card.
        float off = noise_.range(0.f, step);
        for (float x = b.x0 + off; x < b.x1; x += step)
            lines.strokePolyline(wobblyLine({x, b.y0}, {x, b.y1}, 0.5f), std::max(0.7f, px(0.45f)));
        for (float y = b.y0 + off; y < b.y1; y += step)
            lines.strokePolyline(wobblyLine({b.x0, y}, {b.x1, y}, 0.5f), std::max(0.7f, px(0.45f)));
        // The lines span the whole box, so they are clipped to the cut outline before inking.
        lines.intersect(shape);
        finish_.ink(lines, Color(0.36f, 0.45f, 0.58f, 0.42f), 0.5f);
    }

    // Special cards: a round rubber stamp, a little crooked.
    void stamp(const SpriteMask& shape) {
        const PixelBox& b = c_.box;
        // The radius is subtracted together with a random margin, which puts the whole stamp
        // inside the lower right of the box. On a 100 by 140 card the radius is 20 to 26 px.
        float r = std::min(b.width(), b.height()) * noise_.range(0.2f, 0.26f);
        float cx = b.x1 - r - b.width() * noise_.range(0.06f, 0.16f);
        float cy = b.y1 - r - b.height() * noise_.range(0.05f, 0.14f);
        SpriteMask ring = blank();
        ring.fillEllipse(cx, cy, r, r);
        SpriteMask inner = blank();
        inner.fillEllipse(cx, cy, r * 0.84f, r * 0.84f);
        ring.subtract(inner);
        SpriteMask ring2 = blank();
        ring2.fillEllipse(cx, cy, r * 0.74f, r * 0.74f);
        SpriteMask inner2 = blank();
        inner2.fillEllipse(cx, cy, r * 0.69f, r * 0.69f);
        ring2.subtract(inner2);
        // Two thin rings are joined, from 0.84 to 1 and from 0.69 to 0.74 of the radius. The star
        // reaches only 0.46, so it stays clear of both.
        ring.unite(ring2);
        // A five-pointed star in the middle.
        std::vector<SpritePoint> star;
        float turn = noise_.range(-0.4f, 0.4f);
        for (int i = 0; i < 10; ++i) {
            // Ten points 36 degrees apart alternate between tip and notch. Without the turn, the
            // first tip points straight up; the turn tilts it by up to 23 degrees either way.
            float a = turn - kPi / 2.f + float(i) * kPi / 5.f;
            float rr = (i % 2 ? 0.19f : 0.46f) * r;
            star.push_back({cx + rr * std::cos(a), cy + rr * std::sin(a)});
        }
        ring.fillPolygon(star);
        ring.intersect(shape);
        finish_.ink(ring, Color(0.2f, 0.33f, 0.24f, 0.72f), 0.55f);
    }

    // Boss cards: a gold foil band inside the edge.
    // Enemy cards: a torn pale slip across the top, so the red name reads on rust.
    void nameSlip() {
        const PixelBox& b = c_.box;
        // On a 100 by 140 card the slip runs from 7 to 93 across and from 4.9 to 28 down, before
        // tearing.
        PixelBox slip{b.x0 + b.width() * 0.07f, b.y0 + b.height() * 0.035f, b.x1 - b.width() * 0.07f,
                      b.y0 + b.height() * 0.2f};
        SpriteMask m = blank();
        m.fillPolygon(outline_.torn(slip));
        const Color paper = mixColor(kOffWhite, kRust, 0.1f);
        // The slip is a second piece of paper, so it repeats the order of paint: shadow, fill,
        // then rim.
        finish_.shadow(m, 0.3f, 0.5f);
        finish_.fill(m, paper, 0.8f);
        finish_.tornRim(m, mixColor(paper, Color(1.f, 0.98f, 0.93f), 0.75f), 0.8f);
    }

    // Makes each band by subtracting a smaller rounded box from a larger one: a broad band between
    // 3 and 6 units from the edge, and a hairline between 8.5 and 9.3. Both end up in one mask and
    // are coloured in a single pass.
    void foil() {
        SpriteMask outer = blank();
        outer.fillPolygon(outline_.rounded(c_.box.inset(px(3.f)), 5.f));
        SpriteMask inner = blank();
        inner.fillPolygon(outline_.rounded(c_.box.inset(px(6.f)), 3.f));
        outer.subtract(inner);
        SpriteMask line = blank();
        line.fillPolygon(outline_.rounded(c_.box.inset(px(8.5f)), 2.f));
        SpriteMask lineIn = blank();
        lineIn.fillPolygon(outline_.rounded(c_.box.inset(px(9.3f)), 2.f));
        line.subtract(lineIn);
        outer.unite(line);
        const float w = float(c_.image.width()), h = float(c_.image.height());
        // One draw seeds a separate noise that is read by position, so the number of foil pixels
        // does not affect later draws from the shared noise.
        const SpriteNoise sparkle(noise_.next());
        c_.image.paint(outer, [&](int x, int y) {
            float t = (float(x) / w + float(y) / h) * 0.5f;
            // Across the image's diagonal t goes from 0 to 1, which gives about 1.4 waves of light
            // and dark gold; the noise bends them so they do not look ruled.
            float sheen = 0.5f + 0.5f * std::sin(t * 9.f + sparkle.value(float(x) / px(6.f), float(y) / px(6.f)) * 3.f);
            Color c = mixColor(shadeColor(kGold, 0.72f), Color(1.f, 0.93f, 0.66f), sheen);
            // Only the highest lattice values turn into near-white glints, pixel by pixel.
            if (sparkle.lattice(x, y) > 0.985f) c = Color(1.f, 0.98f, 0.86f);
            return c;
        });
    }

    // Temporary cards: a dashed "cut here" line and a small pair of scissors.
    void dashed() {
        PixelBox b = c_.box.inset(px(7.f));
        SpriteMask dashes = blank();
        float dash = px(6.f), gap = px(4.f), wid = std::max(0.8f, px(1.f));
        auto edge = [&](SpritePoint a, SpritePoint z) {
            float len = std::hypot(z.x - a.x, z.y - a.y);
            float ux = (z.x - a.x) / len, uy = (z.y - a.y) / len;
            // Each side starts with a fresh dash and the last one is cut at the corner. At one
            // pixel per unit, an 84 px side starts dashes every 10 px and ends with a short one
            // from 80 to 84.
            for (float s = 0.f; s < len; s += dash + gap) {
                float e = std::min(len, s + dash);
                dashes.strokePolyline({{a.x + ux * s, a.y + uy * s}, {a.x + ux * e, a.y + uy * e}}, wid);
            }
        };
        edge({b.x0, b.y0}, {b.x1, b.y0});
        edge({b.x1, b.y0}, {b.x1, b.y1});
        edge({b.x1, b.y1}, {b.x0, b.y1});
        edge({b.x0, b.y1}, {b.x0, b.y0});
        // Scissors on the top line: two finger rings and two blades.
        float sx = b.x0 + px(16.f), sy = b.y0;
        SpriteMask scissors = blank();
        // The same steps make both halves, mirrored about the line. Each blade starts on the side
        // of its ring and ends on the other, so the two cross about 3.4 units to the right of sx.
        for (float side : {-1.f, 1.f}) {
            SpriteMask ringMask = blank();
            ringMask.fillEllipse(sx - px(4.f), sy + side * px(2.6f), px(2.2f), px(2.2f));
            SpriteMask hole = blank();
            hole.fillEllipse(sx - px(4.f), sy + side * px(2.6f), px(1.2f), px(1.2f));
            ringMask.subtract(hole);
            scissors.unite(ringMask);
            scissors.strokePolyline({{sx - px(2.f), sy + side * px(1.8f)}, {sx + px(7.f), sy - side * px(1.2f)}},
                                    std::max(0.8f, px(1.1f)));
        }
        SpriteMask clear = blank();
        clear.fillPolygon({{sx - px(7.f), sy - px(5.5f)}, {sx + px(8.f), sy - px(5.5f)}, {sx + px(8.f), sy + px(5.5f)},
                           {sx - px(7.f), sy + px(5.5f)}});
        // Clears the dashes around the scissors. The scissors have a mask of their own, so this
        // does not erase them.
        dashes.subtract(clear);
        finish_.ink(dashes, kInk.withAlpha(0.75f), 0.2f);
        finish_.ink(scissors, kInk.withAlpha(0.85f), 0.1f);
    }

    // Newsprint: columns of grey print too small to read.
    void print(const SpriteMask& shape) {
        PixelBox b = c_.box.inset(px(8.f));
        SpriteMask text = blank();
        float lineH = px(3.4f), barH = std::max(0.8f, px(1.5f));
        // The width is measured inside the margin, so a second column appears once the piece is
        // wider than 126 units.
        int columns = b.width() > px(110.f) ? 2 : 1;
        float colW = (b.width() - px(6.f) * float(columns - 1)) / float(columns);
        for (int col = 0; col < columns; ++col) {
            float x0 = b.x0 + float(col) * (colW + px(6.f));
            for (float y = b.y0; y + barH < b.y1; y += lineH) {
                float x = x0;
                // About one line in eight stops early, like the end of a paragraph.
                float end = x0 + colW * (noise_.uniform() < 0.12f ? noise_.range(0.3f, 0.8f) : 1.f);
                while (x < end) {
                    // The last word is shortened to fit, so the columns keep a straight right
                    // edge. The gap added after each word also guarantees that the loop moves on.
                    float word = std::min(end - x, px(noise_.range(3.f, 11.f)));
                    text.fillPolygon({{x, y}, {x + word, y}, {x + word, y + barH}, {x, y + barH}});
                    x += word + px(noise_.range(1.2f, 2.2f));
                }
            }
        }
        text.intersect(shape);
        finish_.ink(text, Color(0.25f, 0.24f, 0.22f, 0.13f), 0.4f);
    }

    // Slips: faint ruled lines.
    void ruled(const SpriteMask& shape) {
        SpriteMask lines = blank();
        const PixelBox& b = c_.box;
        // Lines start one spacing below the top and stop three units before the bottom: a slip 40
        // units high gets them at 9, 18, 27 and 36.
        for (float y = b.y0 + px(9.f); y < b.y1 - px(3.f); y += px(9.f))
            lines.strokePolyline(wobblyLine({b.x0, y}, {b.x1, y}, 0.3f), std::max(0.6f, px(0.4f)));
        lines.intersect(shape);
        finish_.ink(lines, Color(0.45f, 0.55f, 0.7f, 0.3f), 0.3f);
    }

    // Tags: a paper reinforcement ring around the punched hole.
    void holeRing(const Style& style) {
        // Uses the ring that punchHole saved, so it depends on paint having punched the hole
        // first.
        c_.image.paintSolid(holeRing_, mixColor(style.base, Color::white(), 0.55f).withAlpha(0.9f));
        SpriteMask rim = blank();
        rim.strokePolyline(outline_.round(c_.box.inset(px(3.f))), std::max(0.7f, px(0.6f)));
        finish_.ink(rim, shadeColor(style.base, 0.55f).withAlpha(0.5f), 0.3f);
    }

    // Twelve marks round a clock tag (its hand is a sprite of its own).
    void ticks() {
        float cx = (c_.box.x0 + c_.box.x1) * 0.5f, cy = (c_.box.y0 + c_.box.y1) * 0.5f;
        float r = std::min(c_.box.width(), c_.box.height()) * 0.5f;
        SpriteMask ink = blank();
        for (int i = 0; i < 12; ++i) {
            float a = float(i) * kPi / 6.f;
            // Sine for x and minus cosine for y start at twelve o'clock and go clockwise; i = 3
            // points right. Every third mark begins nearer the centre and so comes out longer.
            float r0 = r * (i % 3 == 0 ? 0.62f : 0.72f), r1 = r * 0.84f;
            ink.strokePolyline({{cx + r0 * std::sin(a), cy - r0 * std::cos(a)}, {cx + r1 * std::sin(a), cy - r1 * std::cos(a)}},
                               std::max(0.8f, r * 0.06f));
        }
        finish_.ink(ink, kInk.withAlpha(0.8f), 0.1f);
    }

    // The back of a waiting card: a lattice of ink diamonds and a frame.
    void backOrnament(const SpriteMask& shape) {
        SpriteMask ink = blank();
        PixelBox b = c_.box.inset(px(9.f));
        float step = px(14.f);
        // The range reaches one height beyond the box on both sides. Lines leaning right need the
        // extra starts on the left, and lines leaning left need those on the right, or corners
        // would stay empty.
        for (float d = -b.height(); d < b.width() + b.height(); d += step) {
            ink.strokePolyline({{b.x0 + d, b.y0}, {b.x0 + d - b.height(), b.y1}}, std::max(0.6f, px(0.6f)));
            ink.strokePolyline({{b.x0 + d, b.y0}, {b.x0 + d + b.height(), b.y1}}, std::max(0.6f, px(0.6f)));
        }
        SpriteMask inside = blank();
        inside.fillPolygon(outline_.rounded(b, 3.f));
        // The lattice is clipped before the frame is drawn; done afterwards, it would cut away the
        // outer half of the frame's stroke.
        ink.intersect(inside);
        auto frame = outline_.rounded(b, 3.f);
        frame.push_back(frame.front());
        ink.strokePolyline(frame, std::max(0.8f, px(1.2f)));
        ink.intersect(shape);
        // The ink is a darker shade of the paper colour read from the middle of the image, so this
        // has to run after the fill and before the ink goes on.
        finish_.ink(ink, shadeColor(c_.image.at(int(c_.box.x0 + c_.box.width() * 0.5f), int(c_.box.y0 + c_.box.height() * 0.5f)), 0.55f).withAlpha(0.5f), 0.3f);
    }

    void innerOutline() {
        SpriteMask line = blank();
        auto pts = outline_.shield(c_.box.inset(px(4.f)));
        // Closes the line, since a stroke does not join the ends by itself. The shield is cut anew
        // here, so the inner line wobbles independently of the edge.
        pts.push_back(pts.front());
        line.strokePolyline(pts, std::max(0.8f, px(0.9f)));
        finish_.ink(line, kInk.withAlpha(0.45f), 0.3f);
    }

    Canvas& c_;
    SpriteNoise& noise_;
    float ppu_;
    PaperOutline outline_;
    PaperFinish finish_;
    // Filled by punchHole and read by holeRing; it holds nothing useful for other marks.
    SpriteMask holeRing_;
};

} // namespace

bool PaperSprite::knowsStyle(std::string_view style) {
    // A family prefix is enough, whatever follows it, because findStyle has a fallback for each
    // family.
    for (const char* family : {"card_back_", "card_reverse_", "corner_", "effect_"})
        if (style.starts_with(family)) return true;
    for (const Style& s : kStyles)
        if (style == s.name) return true;
    return false;
}

// Gives the plain colour of a style whose paper fills its box, and a clear colour for unknown
// names, other shapes and the chalk place.
Color PaperSprite::baseColour(std::string_view style) {
    if (!knowsStyle(style)) return Color::clear();
    // The seed does not matter: only unlisted effect names draw a colour, and those are round, so
    // they return clear below.
    SpriteNoise noise(0);
    Style s = findStyle(style, noise);
    bool rectangle = s.edge == Edge::Torn || s.edge == Edge::Scissor || s.edge == Edge::Rounded;
    if (!rectangle || s.mark == Mark::Chalk) return Color::clear();
    return s.base;
}

// An unknown style is painted as plain instead of failing; knowsStyle is the way to tell
// beforehand.
SpriteImage PaperSprite::generate(std::string_view style, std::string_view seedName, float width, float height,
                                  float pixelsPerUnit) {
    Canvas canvas = makeCanvas(width, height, pixelsPerUnit);
    SpriteNoise noise(SpriteNoise::seedOf(seedName));
    // The style is settled before painting starts, so a random effect colour is drawn ahead of the
    // outline.
    PaperPainter(canvas, noise, pixelsPerUnit).paint(findStyle(style, noise));
    // The image is a member of a local, which a return would copy without the move.
    return std::move(canvas.image);
}

SpriteImage PaperSprite::clock(std::string_view state, float width, float height, float ppu) {
    Canvas c = makeCanvas(width, height, ppu);
    // The state is part of the seed, so a ticking and a still clock also differ in cut and grain.
    SpriteNoise noise(SpriteNoise::seedOf(std::string("clock:") + std::string(state)));
    PaperOutline outline(noise, ppu);
    PaperFinish finish(c.image, noise, ppu);
    SpriteMask face(c.image.width(), c.image.height());
    face.fillPolygon(outline.round(c.box));
    finish.shadow(face, 0.4f, 0.7f);
    finish.fill(face, kOffWhite, 0.8f);
    finish.cutEdge(face);
    float cx = (c.box.x0 + c.box.x1) * 0.5f, cy = (c.box.y0 + c.box.y1) * 0.5f;
    float r = std::min(c.box.width(), c.box.height()) * 0.5f;
    SpriteMask ink(c.image.width(), c.image.height());
    for (int i = 0; i < 12; ++i) {
        float a = float(i) * kPi / 6.f;
        float r0 = r * (i % 3 == 0 ? 0.68f : 0.76f), r1 = r * 0.86f;
        ink.strokePolyline({{cx + r0 * std::sin(a), cy - r0 * std::cos(a)}, {cx + r1 * std::sin(a), cy - r1 * std::cos(a)}},
                           std::max(0.8f, r * 0.05f));
    }
    // The hands: a fixed time for a still clock, another while it ticks.
    float hour = state == "tick" ? 2.2f : 1.6f, minute = state == "tick" ? 0.4f : 5.2f;
    // The hands are set in radians clockwise from twelve. For tick, 2.2 puts the hour hand just
    // past four and 0.4 the minute hand near four minutes; any other state uses 1.6, about three,
    // and 5.2, about fifty minutes.
    ink.strokePolyline({{cx, cy}, {cx + r * 0.42f * std::sin(hour), cy - r * 0.42f * std::cos(hour)}}, std::max(1.f, r * 0.09f));
    ink.strokePolyline({{cx, cy}, {cx + r * 0.62f * std::sin(minute), cy - r * 0.62f * std::cos(minute)}},
                       std::max(0.8f, r * 0.06f));
    ink.fillEllipse(cx, cy, r * 0.08f, r * 0.08f);
    // Marks, hands and hub share one mask, so places where they overlap are inked once and do not
    // turn darker.
    finish.ink(ink, Color(0.55f, 0.12f, 0.1f, 0.9f), 0.f);
    return std::move(c.image);
}

} // namespace QuillHost
