#pragma once
// Tables written inline in tests: one string per line, cells separated by \t.
#include <initializer_list>
#include <string>

namespace QuillTest {

inline std::string lines(std::initializer_list<std::string> rows) {
    std::string text;
    for (const std::string& row : rows) text += row + "\n";
    return text;
}

} // namespace QuillTest
