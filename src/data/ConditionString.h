#pragma once
// The small language of the skill records' extra conditions: four fields
// split at "|", such as self|point|>=|5 or target|life|<|source. The check
// at run time (CardBaseConditionObject::IsConditionStrOK) logs and counts a
// faulty string as met; `check` finds the same faults ahead, for the linter.
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

class ConditionString {
public:
    // At most one character (a lone "0" from an empty cell): always holds.
    static bool isEmpty(std::string_view text);
    static std::vector<std::string> split(std::string_view text);
    // A whole decimal integer, an optional "+" or "-" first.
    static bool readInteger(std::string_view text, int& out);
    // "self", "target", "source" or "heart".
    static bool isCardWord(std::string_view word);

    // Empty when the string holds no fault the run-time check would log;
    // else what is wrong with it.
    static std::string check(std::string_view text);
};

} // namespace QuillFrameWork
