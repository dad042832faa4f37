#pragma once
// A piece of text drawn with one size and colour, from the rich-text tags
// <size=..>, <color=..>, <b> and <i>.
#include "host/Color.h"

#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

struct TextRun {
    std::string text;
    float size = 0.f;
    Color color;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

// Cuts rich text into runs. A tag that is not understood, or a closing tag
// without its opening, stays as text. Colours: "#rgb", "#rrggbb",
// "#rrggbbaa" or a name (red, green, blue, white, black, yellow, grey...).
std::vector<TextRun> parseRichText(std::string_view text, float size, Color color);
// The text without its tags.
std::string stripRichText(std::string_view text);
bool parseColorText(std::string_view text, Color& out);

} // namespace QuillHost
