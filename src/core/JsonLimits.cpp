/*
 * Scans the raw text once without parsing it, counting brackets outside strings, and reports the
 * first limit exceeded. Bracket kinds are not matched, so an empty result does not mean the text
 * is valid JSON.
 */
#include "core/JsonLimits.h"

namespace QuillFrameWork {

std::string JsonLimits::check(std::string_view text) {
    if (text.size() > maxBytes)
        return "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(text.size()) + ")";
    size_t depth = 0;
    size_t line = 1;
    size_t lineStart = 0;
    bool inString = false;
    bool escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            else if (c == '\n') { ++line; lineStart = i + 1; }
            continue;
        }
        switch (c) {
        case '"': inString = true; break;
        case '\n': ++line; lineStart = i + 1; break;
        case '[':
        case '{':
            // With 65 "[" on one line, the last has i = 64 and raises depth to 65, giving column
            // 65. Columns count bytes.
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels at line " + std::to_string(line) +
                       ", column " + std::to_string(i - lineStart + 1);
            break;
        case ']':
        case '}':
            // A stray closer at depth 0 is ignored, because the unsigned depth would wrap round.
            if (depth > 0) --depth;
            break;
        default: break;
        }
    }
    return {};
}

} // namespace QuillFrameWork
