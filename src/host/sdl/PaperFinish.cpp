/*
 * Paints the layers that make a flat shape look like paper or ink, each laid over the image
 * through a coverage mask. Layers cover what is already there, so a shadow goes on before the
 * fill, and edges and ink after it. Filling and inking also take numbers from the caller's noise,
 * so their order affects the look of later steps.
 */
#include "host/sdl/PaperFinish.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

// A factor above 1 lightens; each channel stops at 1 and alpha is kept, so 0.9 times 1.2 gives 1.
Color shadeColor(Color c, float f) {
    return {std::clamp(c.r * f, 0.f, 1.f), std::clamp(c.g * f, 0.f, 1.f), std::clamp(c.b * f, 0.f, 1.f), c.a};
}

Color mixColor(Color a, Color b, float t) { return Color::lerp(a, b, std::clamp(t, 0.f, 1.f)); }

// `lift` scales offset and softness together, as if the piece rose from the table. At 2 pixels per
// unit and lift 1 the shadow moves 3 right and 5 down with a blur of 4, so the image needs padding
// there.
void PaperFinish::shadow(const SpriteMask& shape, float alpha, float lift) {
    int dx = int(std::lround(px(1.6f * lift)));
    int dy = int(std::lround(px(2.6f * lift)));
    int blur = std::max(1, int(std::lround(px(2.2f * lift))));
    SpriteMask s = shape.shifted(dx, dy).blurred(blur);
    image_.paintSolid(s, Color(0.05f, 0.03f, 0.02f, alpha));
}

void PaperFinish::fill(const SpriteMask& shape, Color base, float fibres) {
    const float w = float(image_.width()), h = float(image_.height());
    const float angle = noise_.range(0.f, 3.14159f);
    const float ca = std::cos(angle), sa = std::sin(angle);
    const float cell = std::max(1.f, px(1.1f));
    // One draw seeds a separate noise for the pixels, so the caller's noise moves on equally for
    // any image size.
    const SpriteNoise grain(noise_.next());
    image_.paint(shape, [&](int x, int y) {
        float fx = float(x), fy = float(y);
        // Fibres run one way: noise stretched along the paper's grain.
        float u = (fx * ca + fy * sa) / (cell * 3.5f);
        // Along the grain the noise is stretched 3.5 times as far as across it, which turns spots
        // into streaks.
        float v = (-fx * sa + fy * ca) / cell;
        float fibre = grain.value(u, v) - 0.5f;
        float mottle = grain.fractal(fx / px(28.f), fy / px(28.f), 3) - 0.5f;
        float speck = grain.lattice(x, y + 9000) > 0.996f ? -0.12f : 0.f;
        // Falls from 1.035 at the image's top left to 0.965 at its bottom right, measured over the
        // whole image, not the shape.
        float lamp = 1.035f - 0.07f * (fx / w * 0.6f + fy / h * 0.4f);
        float k = lamp * (1.f + 0.09f * mottle * fibres) + 0.022f * fibre * fibres + speck * fibres;
        return shadeColor(base, k);
    });
    // With no fibres the fill is the base colour under the lamp's gradient alone.
    if (fibres <= 0.f) return;
    // A few loose fibres on top, darker and lighter, as many as the piece's
    // own box holds (a small piece on a large sprite needs only a few).
    const SpriteMask::Box& box = shape.bounds();
    if (box.empty()) return;
    const float bw = float(box.x1 - box.x0), bh = float(box.y1 - box.y0);
    SpriteMask dark(image_.width(), image_.height()), light(image_.width(), image_.height());
    // About one fibre for each 14 by 14 units: a box of 140 by 70 units gets 50 at strength 1.
    int count = int(bw * bh / (px(14.f) * px(14.f)) * fibres);
    count = std::clamp(count, 2, 400);
    for (int i = 0; i < count; ++i) {
        float x = float(box.x0) + noise_.range(0.f, bw), y = float(box.y0) + noise_.range(0.f, bh);
        float a = angle + noise_.range(-0.6f, 0.6f);
        float len = px(noise_.range(2.5f, 7.f));
        std::vector<SpritePoint> line;
        for (int s = 0; s <= 4; ++s) {
            float t = float(s) / 4.f;
            // The heading bends a little at each step, but points are measured from the fibre's
            // start, giving a slight curve.
            a += noise_.range(-0.25f, 0.25f);
            line.push_back({x + std::cos(a) * len * t, y + std::sin(a) * len * t});
        }
        (i % 3 == 0 ? light : dark).strokePolyline(line, std::max(0.6f, px(0.3f)));
    }
    // Fibres are scattered over the bounding box, so whatever falls outside the shape is trimmed
    // here.
    dark.intersect(shape);
    light.intersect(shape);
    image_.paintSolid(dark, shadeColor(base, 0.78f).withAlpha(0.16f));
    image_.paintSolid(light, mixColor(base, Color::white(), 0.5f).withAlpha(0.2f));
}

// The blurred mask drops below 1 near the border, and that drop marks the rim: a blur of 0.9 gives
// a band of 0.09, and 0.5 already gives the full 1.
void PaperFinish::tornRim(const SpriteMask& shape, Color core, float width) {
    SpriteMask blur = shape.blurred(std::max(1, int(std::lround(px(width)))));
    SpriteMask rim(shape.width(), shape.height());
    const SpriteMask::Box& b = shape.bounds();
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            // Multiplying by the shape's own coverage keeps the pale rim from spilling outside the
            // paper.
            float m = shape.at(x, y);
            // Torn paper shows its pale core in a band of uneven width.
            float band = std::clamp((1.f - blur.at(x, y)) * 2.4f - 0.15f, 0.f, 1.f);
            float wander = 0.55f + 0.45f * noise_.value(float(x) / px(3.f), float(y) / px(3.f));
            rim.ref(x, y) = m * band * wander;
        }
    image_.paintSolid(rim, core.withAlpha(0.85f));
}

// Uses the same blur difference as the torn rim but a narrower one without noise, so the line is
// thin and even.
void PaperFinish::cutEdge(const SpriteMask& shape, float darkness) {
    SpriteMask blur = shape.blurred(std::max(1, int(std::lround(px(0.5f)))));
    SpriteMask edge(shape.width(), shape.height());
    const SpriteMask::Box& b = shape.bounds();
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x)
            edge.ref(x, y) = shape.at(x, y) * std::clamp((1.f - blur.at(x, y)) * 3.f, 0.f, 1.f);
    image_.paintSolid(edge, Color(0.1f, 0.08f, 0.06f, darkness));
}

void PaperFinish::ink(const SpriteMask& mark, Color colour, float rough) {
    const SpriteNoise blot(noise_.next());
    image_.paint(mark, [&](int x, int y) {
        float n = blot.fractal(float(x) / px(2.5f), float(y) / px(2.5f), 2);
        // More roughness raises the cut-off and steepens the change from bare to inked. At 0.35,
        // noise below about 0.16 leaves no ink and 0.5 gives 0.58; at 1, 0.5 gives only 0.15.
        float a = std::clamp((n - rough * 0.45f) * (1.f + rough * 2.f), 0.f, 1.f);
        return colour.withAlpha(colour.a * a);
    });
}

} // namespace QuillHost
