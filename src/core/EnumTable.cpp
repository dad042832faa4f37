/*
 * Turns the text of an enumeration's declaration into name and value pairs. parseEnumSource cuts
 * the text at commas, and parseEntry splits each piece at its equals sign. The names are views
 * into the source text, not copies, so that text must outlive the result.
 */
#include "core/EnumTable.h"

#include <charconv>
#include <stdexcept>

namespace QuillFrameWork::detail {
namespace {

std::string_view trim(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::pair<std::string_view, int32_t> parseEntry(std::string_view entry) {
    auto eq = entry.find('=');
    if (eq == std::string_view::npos)
        throw std::logic_error("enum entry without a value: " + std::string(entry));
    auto name = trim(entry.substr(0, eq));
    auto number = trim(entry.substr(eq + 1));
    int32_t value = 0;
    // from_chars skips no leading blanks, hence the trim, and stops at the first character it
    // can't use. The end check therefore rejects "1 << 2", which would otherwise read as 1.
    auto r = std::from_chars(number.data(), number.data() + number.size(), value);
    if (name.empty() || r.ec != std::errc() || r.ptr != number.data() + number.size())
        throw std::logic_error("enum entry with a bad value: " + std::string(entry));
    return {name, value};
}

} // namespace

std::vector<std::pair<std::string_view, int32_t>> parseEnumSource(std::string_view source) {
    std::vector<std::pair<std::string_view, int32_t>> out;
    while (!trim(source).empty()) {
        auto comma = source.find(',');
        // On the last entry comma is npos, and substr then takes the whole rest.
        auto entry = trim(source.substr(0, comma));
        // Blank pieces are skipped, so "a = 1, , b = 2" yields two entries.
        if (!entry.empty()) out.push_back(parseEntry(entry));
        if (comma == std::string_view::npos) break;
        source.remove_prefix(comma + 1);
    }
    return out;
}

} // namespace QuillFrameWork::detail
