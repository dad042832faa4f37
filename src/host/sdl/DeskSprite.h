#pragma once
// The night desk the table lies on, seen from above: "desk:wood" (dark
// planks) or "desk:felt" (green baize), lit by a warm lamp pool in the
// middle. A large picture: generated at most at a bounded size and scaled.
#include "host/sdl/SpriteImage.h"

#include <string_view>

namespace QuillHost {

class DeskSprite {
public:
    static bool knowsStyle(std::string_view style);
    // The desk has no shadow and no margin.
    static SpriteImage generate(std::string_view style, std::string_view seedName, int pixelWidth, int pixelHeight);
};

} // namespace QuillHost
