/*
 * Turns the text of single table cells into numbers and pieces, makes cells printable for
 * messages, and checks that text is valid UTF-8. The functions keep no state. A number must fill
 * the whole trimmed cell, and a failure comes back as an empty optional rather than as 0, so
 * callers can tell a bad cell from a real zero.
 */
#include "data/CellParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace QuillFrameWork {

bool CellParser::isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view CellParser::trim(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> CellParser::toInt(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // The sign is already gone, and from_chars would accept another minus; without this test "--5"
    // would read as 5.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    // Parsed in 64 bits because the magnitude of -2147483648 does not fit in an int, while the
    // negated value does.
    long long magnitude = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    long long value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<float> CellParser::toFloat(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    char first = text.front();
    // Keeps out a second sign and the words "inf" and "nan", which from_chars would read. "0x10"
    // gets past here but stops at the x and fails the end test below.
    if (!(first == '.' || (first >= '0' && first <= '9'))) return std::nullopt;
    float value = 0.f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

// The pieces point into the caller's text and are valid only as long as it is. An empty text gives
// one empty piece, not none.
std::vector<std::string_view> CellParser::split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string CellParser::printable(std::string_view text) {
    constexpr size_t kLongest = 60;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Counts bytes read, not written, so escapes can make the result longer than 60.
        if (i == kLongest) {
            out += "...";
            break;
        }
        // Unsigned, because bytes of 0x80 and up would be negative in a signed char and be escaped
        // as control characters below.
        unsigned char c = static_cast<unsigned char>(text[i]);
        switch (c) {
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        case '\t': out += "\\t"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

std::string_view CellParser::withoutByteOrderMark(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return text;
}

std::optional<size_t> CellParser::firstInvalidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        unsigned int codePoint = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c & 0xE0) == 0xC0) {
            length = 2;
            codePoint = c & 0x1F;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3;
            codePoint = c & 0x0F;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4;
            codePoint = c & 0x07;
        } else {
            return i;
        }
        // A sequence cut off by the end of the text is reported at its lead byte, as are the
        // faults found below.
        if (i + length > text.size()) return i;
        for (size_t k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // An overlong form spends more bytes than its value needs: C0 80 decodes to 0, which fits
        // in one byte.
        bool overlong = (length == 2 && codePoint < 0x80) || (length == 3 && codePoint < 0x800) ||
                        (length == 4 && codePoint < 0x10000);
        // The range D800 to DFFF is reserved for UTF-16 surrogates and is not allowed in UTF-8.
        bool outOfRange = codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF);
        if (overlong || outOfRange) return i;
        i += length;
    }
    return std::nullopt;
}

} // namespace QuillFrameWork
