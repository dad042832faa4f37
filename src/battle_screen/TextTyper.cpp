/*
 * Turns a text into a list of growing partial strings and plays them into a label from a
 * coroutine, one per wait.
 */
#include "battle_screen/TextTyper.h"

#include "host/Text.h"

namespace {
// Where each code point starts; a stray continuation byte counts as one.
std::vector<size_t> codePointStarts(std::string_view text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        // Continuation bytes have the top bits 10 and are skipped: C3 A9 starts one character, at
        // C3. A fifth byte in a row starts a new one, as UTF-8 needs four at most.
        if ((byte & 0xC0) != 0x80 || starts.empty() || i - starts.back() >= 4) starts.push_back(i);
    }
    return starts;
}
} // namespace

std::vector<std::string> TextTyper::steps(std::string_view full, bool byWord) {
    std::vector<std::string> out;
    if (byWord) {
        std::string shown;
        size_t from = 0;
        while (true) {
            // "a b" gives "a " and "a b "; an empty text still gives one step, a single space.
            size_t space = full.find(' ', from);
            std::string_view word = full.substr(from, space == std::string_view::npos ? std::string_view::npos : space - from);
            shown.append(word);
            shown.push_back(' ');
            out.push_back(shown);
            if (space == std::string_view::npos) break;
            from = space + 1;
        }
        return out;
    }
    std::vector<size_t> starts = codePointStarts(full);
    // Each prefix ends just before character n, so "abc" gives "", "a", "ab" and an empty text
    // gives no steps.
    for (size_t n = 0; n < starts.size(); ++n) out.emplace_back(full.substr(0, starts[n]));
    return out;
}

QuillHost::Routine TextTyper::type(QuillHost::Text* label, std::string full, float stepSeconds, bool byWord,
                                   std::function<void()> tick) {
    for (const std::string& shown : steps(full, byWord)) {
        if (label) label->setText(shown);
        if (tick) tick();
        co_await QuillHost::waitSeconds(stepSeconds);
    }
    // Drops the trailing space of the last word step, or adds the last character.
    if (label) label->setText(full);
}
