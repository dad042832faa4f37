#pragma once
// Types a text into a label step by step: word by word (English) or
// character by character (every other language).
//
// Word by word: the text is split at every space; each step shows one more
// word followed by a space. Character by character: step n shows the first
// n characters (UTF-8 code points), from 0 (nothing) to all but the last.
// After the last step the full text is shown.
#include "host/Routine.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {
class Text;
}

class TextTyper {
public:
    // What each step shows, in order (the full text follows them).
    static std::vector<std::string> steps(std::string_view full, bool byWord);

    // Shows each step, calls tick, waits stepSeconds of game time; then
    // shows the full text. The label must outlive the routine (routines
    // end with their owner, so own the routine by the label's window).
    static QuillHost::Routine type(QuillHost::Text* label, std::string full, float stepSeconds, bool byWord,
                                   std::function<void()> tick);
};
