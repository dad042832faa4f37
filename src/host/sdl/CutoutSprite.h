#pragma once
// Cut-paper silhouettes: "cut:<shape>" or "cut:<shape>:<name>". Each shape is
// a small recipe of paper layers; the name seeds the colours and the cut.
// An unknown shape gives a neutral grey cut-out, never nothing.
#include "host/sdl/SpriteImage.h"

#include <string_view>

namespace QuillHost {

class CutoutSprite {
public:
    static bool knowsShape(std::string_view shape);
    // The shape for a card picture's name ("rat_monster", "old_sword"...),
    // by the words in it; "grey" when none fits.
    static std::string_view shapeForPicture(std::string_view picture);
    static SpriteImage generate(std::string_view shape, std::string_view seedName, float width, float height,
                                float pixelsPerUnit);
};

} // namespace QuillHost
