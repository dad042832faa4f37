#pragma once
// The finishing steps every generated paper piece shares: a soft drop shadow
// from the desk lamp (upper left), a paper fill with mottling and fibres,
// the white core of a torn edge, the dark line of a cut edge, and ink.
#include "host/Color.h"
#include "host/sdl/SpriteImage.h"
#include "host/sdl/SpriteMask.h"
#include "host/sdl/SpriteNoise.h"

namespace QuillHost {

class PaperFinish {
public:
    PaperFinish(SpriteImage& image, SpriteNoise& noise, float pixelsPerUnit)
        : image_(image), noise_(noise), ppu_(pixelsPerUnit) {}

    void shadow(const SpriteMask& shape, float alpha = 0.42f, float lift = 1.f);
    void fill(const SpriteMask& shape, Color base, float fibres = 1.f);
    void tornRim(const SpriteMask& shape, Color core, float width = 1.3f);
    void cutEdge(const SpriteMask& shape, float darkness = 0.22f);
    // Ink that did not take everywhere: rough = 0 is solid, 1 very patchy.
    void ink(const SpriteMask& mark, Color colour, float rough = 0.35f);

    float px(float units) const { return units * ppu_; }

private:
    SpriteImage& image_;
    SpriteNoise& noise_;
    float ppu_;
};

Color shadeColor(Color c, float factor);
Color mixColor(Color a, Color b, float t);

} // namespace QuillHost
