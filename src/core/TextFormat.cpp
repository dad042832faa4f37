/*
 * Replaces substrings and looks up Roman numerals for display texts.
 */
#include "core/TextFormat.h"

#include <array>

namespace QuillFrameWork {

std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    if (from.empty()) return text;
    // The search resumes behind the inserted text, so a `to` that contains `from` still ends: "a"
    // to "aa" turns "aba" into "aabaa".
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string romanNumeral(int value) {
    static const std::array<const char*, 10> numerals{"Ⅰ", "Ⅱ", "Ⅲ", "Ⅳ", "Ⅴ", "Ⅵ", "Ⅶ", "Ⅷ", "Ⅸ", "Ⅹ"};
    if (value < 1 || value > 10) return "";
    return numerals[static_cast<size_t>(value - 1)];
}

} // namespace QuillFrameWork
