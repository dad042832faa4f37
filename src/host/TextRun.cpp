/*
 * Turns text with size, colour, bold and italic tags into runs of one style each, and reads
 * colours given as hex digits or by name. parseRichText() walks the text once: readTag() cuts out
 * a candidate, tagKind() checks its name, and an accepted tag ends the current run and changes the
 * stack of open tags, from which the style is worked out again. Whatever is not accepted goes into
 * the run as ordinary characters. stripRichText() uses the same parser, so both agree on what a
 * tag is.
 */
#include "host/TextRun.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace QuillHost {

namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    Color color;
};
constexpr NamedColor kNamed[] = {
    {"red", {1, 0, 0, 1}},        {"green", {0, 0.5f, 0, 1}},  {"lime", {0, 1, 0, 1}},
    {"blue", {0, 0, 1, 1}},       {"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},
    {"yellow", {1, 0.92f, 0.016f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.65f, 0, 1}}, {"cyan", {0, 1, 1, 1}},      {"magenta", {1, 0, 1, 1}},
};

enum class TagKind { Size, Color, Bold, Italic };

// A tag still waiting for its closing tag. Only the field that belongs to its kind counts in
// restyle(); the others just hold the style current when it opened.
struct Open {
    TagKind kind;
    float size;
    Color color;
};

// Reads "<...>" at text[i]; fills name and value. False if it is no tag.
bool readTag(std::string_view text, size_t i, size_t& end, std::string_view& name, std::string_view& value,
             bool& closing) {
    if (text[i] != '<') return false;
    size_t close = text.find('>', i + 1);
    if (close == std::string_view::npos) return false;
    std::string_view inner = text.substr(i + 1, close - i - 1);
    closing = !inner.empty() && inner.front() == '/';
    if (closing) inner.remove_prefix(1);
    // "size=30" gives the name "size" and the value "30"; without '=' the search yields npos and
    // the name takes all of it.
    size_t eq = inner.find('=');
    name = inner.substr(0, eq);
    value = eq == std::string_view::npos ? std::string_view() : inner.substr(eq + 1);
    // Matching quotes around the value are dropped. The length check keeps a single quote mark
    // from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    end = close + 1;
    return !name.empty();
}

bool tagKind(std::string_view name, TagKind& kind) {
    if (name == "size") kind = TagKind::Size;
    else if (name == "color" || name == "colour") kind = TagKind::Color;
    else if (name == "b") kind = TagKind::Bold;
    else if (name == "i") kind = TagKind::Italic;
    else return false;
    return true;
}

} // namespace

bool parseColorText(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') {
        std::string_view h = text.substr(1);
        // Reads one channel, or gives -1 for a bad digit. A single digit is doubled by the factor
        // 17: "8" becomes 136, the same as "88".
        auto byte = [&](size_t at, size_t len) {
            int v = 0;
            for (size_t k = 0; k < len; ++k) {
                int d = hexDigit(h[at + k]);
                if (d < 0) return -1;
                v = v * 16 + d;
            }
            return len == 1 ? v * 17 : v;
        };
        // Hex digits per channel: one for 3 or 4 digits, two for 6 or 8. Other lengths give 0 and
        // are refused before the division below.
        size_t step = h.size() == 3 || h.size() == 4 ? 1 : (h.size() == 6 || h.size() == 8 ? 2 : 0);
        if (step == 0) return false;
        // Alpha stays at 255, fully opaque, when the text has only three channels.
        int ch[4] = {255, 255, 255, 255};
        size_t n = h.size() / step;
        for (size_t k = 0; k < n; ++k) {
            ch[k] = byte(k * step, step);
            if (ch[k] < 0) return false;
        }
        out = {ch[0] / 255.f, ch[1] / 255.f, ch[2] / 255.f, ch[3] / 255.f};
        return true;
    }
    // The match is exact, so "Red" is not found.
    for (auto& nc : kNamed)
        if (text == nc.name) {
            out = nc.color;
            return true;
        }
    return false;
}

std::vector<TextRun> parseRichText(std::string_view text, float size, Color color) {
    std::vector<TextRun> runs;
    std::vector<Open> stack;
    TextRun current{"", size, color, false, false};
    // Empty runs are never stored, so neighbouring tags such as "<b><i>" leave no blank run
    // between them.
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current.text.clear();
    };
    // Starts from the base style and applies the open tags from oldest to newest, so the innermost
    // size or colour wins. Rebuilding it all lets tags close out of order: after
    // "<size=30><b>x</size>" the text is back at the base size and still bold.
    auto restyle = [&] {
        current.size = size;
        current.color = color;
        current.bold = current.italic = false;
        for (const Open& o : stack) {
            switch (o.kind) {
            case TagKind::Size: current.size = o.size; break;
            case TagKind::Color: current.color = o.color; break;
            case TagKind::Bold: current.bold = true; break;
            case TagKind::Italic: current.italic = true; break;
            }
        }
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t end = 0;
        std::string_view name, value;
        bool closing = false;
        TagKind kind{};
        if (readTag(text, i, end, name, value, closing) && tagKind(name, kind)) {
            if (closing) {
                // Close the innermost open tag of this kind, if any.
                auto it = stack.rbegin();
                while (it != stack.rend() && it->kind != kind) ++it;
                // A closing tag with a value, such as "</b=1>", falls through and stays as text.
                if (it != stack.rend() && value.empty()) {
                    flush();
                    // A reverse iterator's base() points one element past the one it refers to;
                    // stepping on by one first makes it point at the tag to erase.
                    stack.erase(std::next(it).base());
                    restyle();
                    i = end;
                    continue;
                }
            } else {
                Open o{kind, current.size, current.color};
                bool valid = true;
                if (kind == TagKind::Size) {
                    std::string v(value);
                    char* stop = nullptr;
                    // strtof needs a terminated string, hence the copy. It must use up the whole
                    // value and give more than zero, so "30px", "0" and "-5" all leave the tag as
                    // text.
                    float s = std::strtof(v.c_str(), &stop);
                    valid = !v.empty() && stop && *stop == '\0' && s > 0.f;
                    o.size = s;
                } else if (kind == TagKind::Color) {
                    valid = parseColorText(value, o.color);
                } else {
                    valid = value.empty();
                }
                if (valid) {
                    flush();
                    stack.push_back(o);
                    restyle();
                    i = end;
                    continue;
                }
            }
        }
        // Only this one character is taken as text, so a real tag further on is still found: in "a
        // < <b>x</b>" the lone '<' is kept and "<b>" works.
        current.text += text[i];
        ++i;
    }
    // No tag follows the last stretch of text, so it has to be stored here.
    flush();
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    for (auto& r : parseRichText(text, 1.f, Color::white())) out += r.text;
    return out;
}

} // namespace QuillHost
