/*
 * Runs the content checks in a row over one shared problem list and turns the result into a sorted
 * report. The tables are loaded first because two of the linters read them, and their load order
 * later decides the order of files in the report. Formatting and counting work on the finished
 * list.
 */
#include "game/lint/ContentCheck.h"

#include "game/lint/ContentLinter.h"
#include "game/lint/LintTables.h"
#include "game/lint/PictureLint.h"
#include "game/lint/ResourceLinter.h"

#include <algorithm>

namespace QuillLint {
namespace {

// Problems by file (tables in load order, then the other files by name),
// then line, then column; the order of finding breaks ties.
void sortProblems(TableProblems& problems, const std::vector<std::string>& fileOrder) {
    // A file that is not a table gets the rank fileOrder.size(), so with 3 tables such files share
    // rank 3 and the name comparison below separates them.
    auto rank = [&](const std::string& file) {
        auto it = std::find(fileOrder.begin(), fileOrder.end(), file);
        return static_cast<size_t>(it - fileOrder.begin());
    };
    std::stable_sort(problems.begin(), problems.end(), [&](const TableProblem& a, const TableProblem& b) {
        auto ra = rank(a.file);
        auto rb = rank(b.file);
        if (ra != rb) return ra < rb;
        if (a.file != b.file) return a.file < b.file;
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
}

} // namespace

TableProblems ContentCheck::run(const std::string& resourcesDir, const QuillFrameWork::DataUtils& classes,
                                const ContentCheckOptions& options) {
    TableProblems problems;
    LintTables tables;
    tables.load(resourcesDir, problems);
    ContentLinter(tables, classes, problems).run();
    PictureLint(tables, resourcesDir, problems).run();
    ResourceLinter(resourcesDir, problems, options).run();
    // Sorting comes last, since each step above appends in its own order.
    sortProblems(problems, tables.fileOrder());
    return problems;
}

std::string ContentCheck::formatted(const TableProblem& problem) {
    return problem.file + ":" + std::to_string(problem.line) + ":" + std::to_string(problem.column) + ": " +
           (problem.isError() ? "error: " : "note: ") + problem.message;
}

int ContentCheck::errorCount(const TableProblems& problems) {
    // Notes are left out, so a list holding nothing but notes counts 0.
    return static_cast<int>(std::count_if(problems.begin(), problems.end(), [](auto& p) { return p.isError(); }));
}

} // namespace QuillLint
