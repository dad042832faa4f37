/*
 * Holds the glyph shapes as pen strokes and answers which strokes draw a character, how wide a
 * text is and which character has no shape. The glyph table is built at the first lookup and
 * shared by later ones. Text queries first go through decode(), which turns UTF-8 into code points
 * and puts U+FFFD where a byte cannot start a character; the table has no entry for U+FFFD, so
 * firstMissing() reports such a spot.
 */
#include "host/StrokeFont.h"

#include <map>

namespace QuillHost {

namespace {

using Strokes = std::vector<StrokeFont::Stroke>;

// Each stroke is written as x, y, x, y, ... on the 4 x 6 grid.
StrokeFont::Stroke s(std::initializer_list<float> xy) {
    StrokeFont::Stroke out;
    // Takes the numbers in pairs, so {2, 0, 2, 6} becomes the points (2, 0) and (2, 6). A last
    // number without a partner is dropped by the it + 1 test.
    for (auto it = xy.begin(); it != xy.end() && it + 1 != xy.end(); it += 2) out.push_back({*it, *(it + 1)});
    return out;
}

const std::map<char32_t, Strokes>& glyphs() {
    // Built once and never freed, so the pointers that glyph() hands out stay valid until the
    // process ends, even while other statics are being destroyed.
    static const auto* table = [] {
        auto* g = new std::map<char32_t, Strokes>;
        auto& m = *g;
        // Shapes used by several glyphs are written once: changing ring alters O, Q and 0, bowl
        // alters P and R, ess alters S and $, and dot alters the marks that end in a point. The
        // ring repeats its first point at the end to close the line.
        const auto ring = s({1, 0, 3, 0, 4, 1.5f, 4, 4.5f, 3, 6, 1, 6, 0, 4.5f, 0, 1.5f, 1, 0});
        const auto bowl = s({0, 6, 0, 0, 3, 0, 4, 0.8f, 4, 2.2f, 3, 3, 0, 3});
        const auto ess = s({4, 1, 3, 0, 1, 0, 0, 1, 0, 2, 1, 3, 3, 3, 4, 4, 4, 5, 3, 6, 1, 6, 0, 5});
        const auto dot = s({2, 5.5f, 2, 6});
        m[U'A'] = {s({0, 6, 2, 0, 4, 6}), s({0.7f, 4, 3.3f, 4})};
        m[U'B'] = {s({0, 0, 0, 6, 2.8f, 6, 4, 5, 4, 4, 2.8f, 3, 0, 3}), s({0, 0, 2.6f, 0, 3.6f, 0.8f, 3.6f, 2.2f, 2.6f, 3})};
        m[U'C'] = {s({4, 1, 3, 0, 1, 0, 0, 1.5f, 0, 4.5f, 1, 6, 3, 6, 4, 5})};
        m[U'D'] = {s({0, 0, 0, 6, 2.5f, 6, 4, 4.5f, 4, 1.5f, 2.5f, 0, 0, 0})};
        m[U'E'] = {s({4, 0, 0, 0, 0, 6, 4, 6}), s({0, 3, 3, 3})};
        m[U'F'] = {s({4, 0, 0, 0, 0, 6}), s({0, 3, 3, 3})};
        m[U'G'] = {s({4, 1, 3, 0, 1, 0, 0, 1.5f, 0, 4.5f, 1, 6, 3, 6, 4, 5, 4, 3.5f, 2.2f, 3.5f})};
        m[U'H'] = {s({0, 0, 0, 6}), s({4, 0, 4, 6}), s({0, 3, 4, 3})};
        m[U'I'] = {s({2, 0, 2, 6}), s({1, 0, 3, 0}), s({1, 6, 3, 6})};
        m[U'J'] = {s({4, 0, 4, 4.8f, 3, 6, 1, 6, 0, 4.8f})};
        m[U'K'] = {s({0, 0, 0, 6}), s({4, 0, 0, 3.6f}), s({1.3f, 2.8f, 4, 6})};
        m[U'L'] = {s({0, 0, 0, 6, 4, 6})};
        m[U'M'] = {s({0, 6, 0, 0, 2, 3.5f, 4, 0, 4, 6})};
        m[U'N'] = {s({0, 6, 0, 0, 4, 6, 4, 0})};
        m[U'O'] = {ring};
        m[U'P'] = {bowl};
        m[U'Q'] = {ring, s({2.5f, 4.5f, 4.2f, 6.4f})};
        m[U'R'] = {bowl, s({2, 3, 4, 6})};
        m[U'S'] = {ess};
        m[U'T'] = {s({0, 0, 4, 0}), s({2, 0, 2, 6})};
        m[U'U'] = {s({0, 0, 0, 4.8f, 1, 6, 3, 6, 4, 4.8f, 4, 0})};
        m[U'V'] = {s({0, 0, 2, 6, 4, 0})};
        m[U'W'] = {s({0, 0, 1, 6, 2, 2.5f, 3, 6, 4, 0})};
        m[U'X'] = {s({0, 0, 4, 6}), s({4, 0, 0, 6})};
        m[U'Y'] = {s({0, 0, 2, 3, 4, 0}), s({2, 3, 2, 6})};
        m[U'Z'] = {s({0, 0, 4, 0, 0, 6, 4, 6})};
        // The slash inside the ring is what tells zero from the letter O.
        m[U'0'] = {ring, s({3.2f, 1, 0.8f, 5})};
        m[U'1'] = {s({1, 1.2f, 2, 0, 2, 6}), s({1, 6, 3, 6})};
        m[U'2'] = {s({0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 0, 6, 4, 6})};
        m[U'3'] = {s({0, 0.8f, 1, 0, 3, 0, 4, 1, 4, 2, 3, 3, 1.5f, 3}), s({3, 3, 4, 4, 4, 5, 3, 6, 1, 6, 0, 5.2f})};
        m[U'4'] = {s({3, 6, 3, 0, 0, 4, 4, 4})};
        m[U'5'] = {s({4, 0, 0.3f, 0, 0, 3, 3, 2.6f, 4, 3.6f, 4, 5, 3, 6, 1, 6, 0, 5.3f})};
        m[U'6'] = {s({3.6f, 0.5f, 2.5f, 0, 1, 0, 0, 1.5f, 0, 4.8f, 1, 6, 3, 6, 4, 5, 4, 4, 3, 3, 1, 3, 0, 4})};
        m[U'7'] = {s({0, 0, 4, 0, 1.5f, 6})};
        m[U'8'] = {s({1, 3, 0, 2, 0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 3, 3, 1, 3, 0, 4, 0, 5, 1, 6, 3, 6, 4, 5, 4, 4, 3, 3})};
        m[U'9'] = {s({4, 2, 3, 3, 1, 3, 0, 2, 0, 1, 1, 0, 3, 0, 4, 1, 4, 4.5f, 3, 6, 1, 6, 0.4f, 5.5f})};
        // An entry without strokes: glyph() returns a pointer to an empty list, not null, so a
        // space counts as drawable. Without the entry firstMissing() would stop at the first
        // space.
        m[U' '] = {};
        m[U'!'] = {s({2, 0, 2, 4.2f}), dot};
        m[U'?'] = {s({0, 1, 1, 0, 3, 0, 4, 1, 4, 2, 2, 3.2f, 2, 4.2f}), dot};
        m[U'.'] = {dot};
        m[U','] = {s({2, 5.4f, 1.5f, 6.8f})};
        m[U':'] = {s({2, 1.6f, 2, 2.1f}), dot};
        m[U';'] = {s({2, 1.6f, 2, 2.1f}), s({2, 5.4f, 1.5f, 6.8f})};
        m[U'-'] = {s({0.8f, 3, 3.2f, 3})};
        m[U'+'] = {s({0.4f, 3, 3.6f, 3}), s({2, 1.4f, 2, 4.6f})};
        m[U'/'] = {s({3.6f, 0, 0.4f, 6})};
        m[U'%'] = {s({0.2f, 6, 3.8f, 0}), s({0.3f, 0.4f, 1.4f, 0.4f, 1.4f, 1.6f, 0.3f, 1.6f, 0.3f, 0.4f}),
                   s({2.6f, 4.4f, 3.7f, 4.4f, 3.7f, 5.6f, 2.6f, 5.6f, 2.6f, 4.4f})};
        m[U'¥'] = {s({0, 0, 2, 3, 4, 0}), s({2, 3, 2, 6}), s({0.6f, 3.4f, 3.4f, 3.4f}), s({0.6f, 4.6f, 3.4f, 4.6f})};
        // The bar runs from y -0.8 to 6.8, past both ends of the grid. Some other signs also leave
        // it, such as the comma and the brackets, so a drawing area exactly kCapHeight tall would
        // cut them.
        m[U'$'] = {ess, s({2, -0.8f, 2, 6.8f})};
        m[U'#'] = {s({1.4f, 0, 0.8f, 6}), s({3.2f, 0, 2.6f, 6}), s({0, 2, 4, 2}), s({0, 4, 4, 4})};
        m[U'\''] = {s({2, 0, 2, 1.6f})};
        m[U'('] = {s({2.8f, -0.3f, 1.6f, 1.2f, 1.2f, 3, 1.6f, 4.8f, 2.8f, 6.3f})};
        m[U')'] = {s({1.2f, -0.3f, 2.4f, 1.2f, 2.8f, 3, 2.4f, 4.8f, 1.2f, 6.3f})};
        m[U'='] = {s({0.5f, 2.2f, 3.5f, 2.2f}), s({0.5f, 3.8f, 3.5f, 3.8f})};
        m[U'*'] = {s({2, 1.2f, 2, 4.8f}), s({0.4f, 2.1f, 3.6f, 3.9f}), s({3.6f, 2.1f, 0.4f, 3.9f})};
        m[U'_'] = {s({0, 6.4f, 4, 6.4f})};
        m[U'~'] = {s({0, 3.4f, 1, 2.6f, 2, 3, 3, 3.4f, 4, 2.6f})};
        m[U'<'] = {s({4, 0.5f, 0, 3, 4, 5.5f})};
        m[U'>'] = {s({0, 0.5f, 4, 3, 0, 5.5f})};
        m[U'@'] = {s({3, 3.8f, 3, 2, 2, 1.6f, 1.2f, 2.4f, 1.4f, 3.8f, 2.4f, 4, 3, 3.8f, 4, 3.6f, 4, 1.5f, 3, 0, 1, 0,
                      0, 1.5f, 0, 4.5f, 1, 6, 3.4f, 6})};
        m[U'&'] = {s({4, 6, 1, 2.4f, 0.8f, 1, 1.6f, 0, 2.6f, 0.4f, 2.6f, 1.6f, 0, 4, 0, 5.2f, 1, 6, 2.4f, 6, 4, 3.6f})};
        return g;
    }();
    return *table;
}

} // namespace

std::u32string StrokeFont::decode(std::string_view t) {
    std::u32string out;
    for (size_t i = 0; i < t.size();) {
        unsigned char c = static_cast<unsigned char>(t[i]);
        // The high bits of the first byte give the length: 110 starts two bytes, 1110 three and
        // 11110 four. Other values from 0x80 up cannot start a character and give 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        // A bad first byte or a sequence cut off by the end of the text costs one U+FFFD and one
        // byte. Reading goes on at the next byte, so the loop moves forward and stays inside the
        // text.
        if (len == 0 || i + size_t(len) > t.size()) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask strips the length bits and each further byte adds six bits. For the yen sign,
        // bytes C2 A5, the length is 2, C2 & 1F gives 2, and (2 << 6) | 25 gives A5, which is
        // U+00A5.
        char32_t cp = len == 1 ? c : (c & (0x7F >> len));
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + size_t(k)]) & 0x3F);
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

const std::vector<StrokeFont::Stroke>* StrokeFont::glyph(char32_t c) {
    // Folds a to z only; other letters are looked up as they are.
    if (c >= U'a' && c <= U'z') c = c - U'a' + U'A';
    auto it = glyphs().find(c);
    return it == glyphs().end() ? nullptr : &it->second;
}

std::optional<std::string> StrokeFont::firstMissing(std::string_view text) {
    size_t i = 0;
    for (char32_t c : decode(text)) {
        // Finds the byte length of this character again, as decode() does not report it: the first
        // byte plus the continuation bytes (10xxxxxx) after it. In well-formed text this keeps i
        // in step with the code points, so the result is one whole character.
        size_t len = 1;
        while (i + len < text.size() && (static_cast<unsigned char>(text[i + len]) & 0xC0) == 0x80) ++len;
        if (!glyph(c)) return std::string(text.substr(i, len));
        i += len;
    }
    return std::nullopt;
}

float StrokeFont::width(std::string_view text) {
    size_t n = decode(text).size();
    // The last character has no gap after it, so one gap of 1.6 is taken off: three characters
    // give 3 * 5.6 - 1.6 = 15.2. Empty text is handled apart, as the formula would give -1.6.
    return n == 0 ? 0.f : float(n) * kAdvance - (kAdvance - 4.f);
}

} // namespace QuillHost
