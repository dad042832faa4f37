#pragma once
// Outlines of paper pieces: torn, scissor-cut, rounded and round, drawn
// inside a rectangle of pixels. Sizes are given in logical units and scaled
// by pixelsPerUnit, so a piece looks the same at every resolution.
#include "host/sdl/SpriteMask.h"
#include "host/sdl/SpriteNoise.h"

#include <vector>

namespace QuillHost {

struct PixelBox {
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    float width() const { return x1 - x0; }
    float height() const { return y1 - y0; }
    PixelBox inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
};

class PaperOutline {
public:
    PaperOutline(SpriteNoise& noise, float pixelsPerUnit) : noise_(noise), ppu_(pixelsPerUnit) {}

    // Ragged edge that bites up to `depth` units into the box.
    std::vector<SpritePoint> torn(const PixelBox& box, float depth = 2.6f);
    // Straight cuts with small kinks and clipped corners.
    std::vector<SpritePoint> scissor(const PixelBox& box);
    std::vector<SpritePoint> rounded(const PixelBox& box, float radius);
    // A hand-cut circle or ellipse filling the box.
    std::vector<SpritePoint> round(const PixelBox& box);
    // Flat top, curved sides meeting in a point at the bottom.
    std::vector<SpritePoint> shield(const PixelBox& box);
    // A strip with zig-zag torn ends left and right.
    std::vector<SpritePoint> tape(const PixelBox& box);
    // Any closed polygon, its points nudged like a scissor cut.
    std::vector<SpritePoint> handCut(const std::vector<SpritePoint>& polygon, float wobble = 0.6f);

private:
    float px(float units) const { return units * ppu_; }
    SpriteNoise& noise_;
    float ppu_;
};

} // namespace QuillHost
