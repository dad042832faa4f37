/*
 * Translates between KeyCode and its name through a single table, kNames, in which a key's index
 * is its enum value minus 1. A key added to KeyCode needs its name at the same place here, or the
 * names after it shift.
 */
#include "host/KeyNames.h"

#include <array>
#include <cctype>

namespace QuillHost {
namespace {

// In the order of KeyCode, from Backspace on.
constexpr std::array<const char*, static_cast<size_t>(KeyCode::Count) - 1> kNames{
    "Backspace", "Tab", "Return", "Escape", "Space", "Delete",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Insert", "Home", "End", "PageUp", "PageDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "KeypadEnter", "BackQuote", "Minus", "Equals", "Comma", "Period", "Slash",
};

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower needs a value in the range of unsigned char, hence the casts.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

} // namespace

// "escape" matches index 3 and gives KeyCode 4, Escape. "None" has no entry, so it yields nullopt
// like an unknown name.
std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    for (size_t i = 0; i < kNames.size(); ++i)
        if (sameName(name, kNames[i])) return static_cast<KeyCode>(i + 1);
    return std::nullopt;
}

std::string keyCodeName(KeyCode key) {
    auto index = static_cast<size_t>(key);
    // Catches None, Count and values beyond the table.
    if (index == 0 || index > kNames.size()) return "None";
    return kNames[index - 1];
}

} // namespace QuillHost
