#include "tools/LintCommand.h"

#include "data/DataUtils.h"
#include "host/Resources.h"
#include "skills/SkillClassRegistration.h"
#include "tools/ContentLinter.h"
#include "tools/LintTables.h"
#include "tools/PictureLint.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <ostream>

namespace QuillTools {
namespace {

// Every class the game creates by name, registered as at start.
void registerGameClasses(QuillFrameWork::DataUtils& classes) { QuillFrameWork::registerSkillClassNames(classes); }

// Problems by file (in table order), then line, then column; the order of
// finding breaks ties.
void sortProblems(TableProblems& problems, const std::vector<std::string>& fileOrder) {
    auto rank = [&](const std::string& file) {
        auto it = std::find(fileOrder.begin(), fileOrder.end(), file);
        return static_cast<size_t>(it - fileOrder.begin());
    };
    std::stable_sort(problems.begin(), problems.end(), [&](const TableProblem& a, const TableProblem& b) {
        auto ra = rank(a.file);
        auto rb = rank(b.file);
        if (ra != rb) return ra < rb;
        if (a.line != b.line) return a.line < b.line;
        return a.column < b.column;
    });
}

} // namespace

int LintCommand::run(const std::string& resourcesDir, std::ostream& out, std::ostream& summary) {
    std::error_code ec;
    if (!std::filesystem::is_directory(resourcesDir, ec)) {
        summary << "quill-sim lint: there is no folder " << resourcesDir << "\n";
        return 1;
    }
    QuillFrameWork::DataUtils classes;
    registerGameClasses(classes);

    TableProblems problems;
    LintTables tables;
    tables.load(resourcesDir, problems);
    ContentLinter(tables, classes, problems).run();
    PictureLint(tables, resourcesDir, problems).run();
    sortProblems(problems, tables.fileOrder());

    int errors = 0;
    int notes = 0;
    for (const TableProblem& problem : problems) {
        (problem.isError() ? errors : notes) += 1;
        out << problem.file << ":" << problem.line << ":" << problem.column << ": "
            << (problem.isError() ? "error: " : "note: ") << problem.message << "\n";
    }
    summary << "quill-sim lint: " << errors << (errors == 1 ? " error" : " errors") << ", " << notes
            << (notes == 1 ? " note" : " notes") << " in " << resourcesDir << "\n";
    return errors == 0 ? 0 : 1;
}

void LintCommand::addTo(CLI::App& app, int& exitCode) {
    CLI::App* lint = app.add_subcommand("lint", "Check every content table and text table");
    auto resources = std::make_shared<std::string>(QuillHost::Resources::defaultRoot());
    lint->add_option("--resources", *resources, "The resources folder to check")->capture_default_str();
    lint->callback([resources, &exitCode] { exitCode = run(*resources, std::cout, std::cerr); });
}

} // namespace QuillTools
