#pragma once
// One fault found in a content table, with where it is. The table checker
// collects these instead of stopping at the first.
#include <string>
#include <vector>

namespace QuillFrameWork {

struct TableProblem {
    enum class Severity { Error, Note };

    std::string file;
    int line = 1;   // 1-based line of the file
    int column = 1; // 1-based cell of the line (TAB-separated)
    Severity severity = Severity::Error;
    std::string message;

    bool isError() const { return severity == Severity::Error; }
};

using TableProblems = std::vector<TableProblem>;

} // namespace QuillFrameWork
