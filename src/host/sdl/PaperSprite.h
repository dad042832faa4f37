#pragma once
// Paper pieces by style: "paper:<style>" or "paper:<style>:<name>"; the
// whole sprite name seeds the look. resources/Sprites.md lists the styles.
#include "host/sdl/SpriteImage.h"

#include <string>
#include <string_view>

namespace QuillHost {

class PaperSprite {
public:
    // A style this generator knows ("card_back_<n>" included).
    static bool knowsStyle(std::string_view style);
    // The piece for a rectangle of width x height units at pixelsPerUnit;
    // an unknown style gives plain paper.
    static SpriteImage generate(std::string_view style, std::string_view seedName, float width, float height,
                                float pixelsPerUnit);
    // The paper's own colour (clear for marks and see-through pieces).
    static Color baseColour(std::string_view style);
    // A round clock face: "clock:<state>".
    static SpriteImage clock(std::string_view state, float width, float height, float pixelsPerUnit);
};

} // namespace QuillHost
