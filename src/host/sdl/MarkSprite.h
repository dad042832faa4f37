#pragma once
// Marks drawn on top of paper rather than paper itself: pencil and ink
// strokes, soft lights and little stamps, on a clear background. Names are
// paper styles ("paper:pencil_circle") because the card views ask for them
// that way; resources/Sprites.md lists them.
#include "host/sdl/SpriteImage.h"

#include <string_view>

namespace QuillHost {

class MarkSprite {
public:
    static bool knowsStyle(std::string_view style);
    static SpriteImage generate(std::string_view style, std::string_view seedName, float width, float height,
                                float pixelsPerUnit);
    // Pixels a soft light ("glow") is made with, as a share of the asked density.
    static constexpr float kGlowDensity = 0.25f;
};

} // namespace QuillHost
