#pragma once
// The battle table's own pieces, drawn on top of the paper and mark looks:
// the chalked places where the body's cards lie ("paper:hand_back_left",
// "paper:eye_back", "paper:mouth_back", "paper:boss_back"), the fist stamp
// of the hit-the-table button, the pencil face that appears as the body is
// dealt, the warning tape, and the aiming arrow's parts ("aim:<part>": white
// shapes with an ink edge, tinted by the action's colour).
// resources/Sprites.md lists them.
#include "host/sdl/SpriteImage.h"

#include <string_view>

namespace QuillHost {

class TableSprite {
public:
    // A "paper:" style drawn here.
    static bool knowsStyle(std::string_view style);
    static bool knowsAimPart(std::string_view part);
    static SpriteImage generate(std::string_view style, std::string_view seedName, float width, float height,
                                float pixelsPerUnit);
    static SpriteImage aim(std::string_view part, std::string_view seedName, float width, float height,
                           float pixelsPerUnit);
};

} // namespace QuillHost
