#pragma once
// Our hand-lettering for pictures: stamps, labels, the figures on a bill and
// the names on the contact sheet. Each glyph is a few pen strokes on a grid 4
// wide and 6 tall (y down), so it is drawn with the same ink as any stroke,
// needs no font file and looks the same on every machine. It has A-Z (small
// letters are drawn as capitals), 0-9, the space and ! ? . , : ; - + / % ¥ $
// # ' ( ) = * _ ~ < > @ &.
#include "host/Vector.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

class StrokeFont {
public:
    using Stroke = std::vector<Vector2>;
    static constexpr float kCapHeight = 6.f;
    static constexpr float kAdvance = 5.6f; // glyph width 4 and the gap

    // The strokes of one character (UTF-8 code point), or none.
    static const std::vector<Stroke>* glyph(char32_t c);
    // The first character of a UTF-8 text the lettering cannot draw.
    static std::optional<std::string> firstMissing(std::string_view text);
    static std::u32string decode(std::string_view utf8);
    // Width of a text in grid units (before scaling by size / kCapHeight).
    static float width(std::string_view text);
};

} // namespace QuillHost
