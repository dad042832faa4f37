#pragma once
// A window-test check of the battle table as drawn: every number a card
// shows (point, defence, rounds left) is the number the table holds, and
// its ink, measured with the fonts the game draws with, lies inside its tag
// and inside the canvas. Asked for by an input script ("check numbers").
#include "host/Vector.h"

#include <string>
#include <vector>

namespace QuillHost {
class SdlText;
}

namespace QuillApp {

class NumberTagCheck {
public:
    // One line per fault ("Typo: point shows \"2\", the table holds 1"); empty
    // when all is well or no battle is on the table.
    static std::vector<std::string> problems(QuillHost::SdlText& text, QuillHost::Vector2 canvasSize);
};

} // namespace QuillApp
