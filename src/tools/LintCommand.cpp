/*
 * Checks the content tables of a resource folder and turns the result into text and an exit code.
 * addTo hooks run into the command line, with problems going to standard output and the count to
 * standard error, so the list can be piped on its own. run registers the game's classes before the
 * check, which looks at names those classes are created by.
 */
#include "tools/LintCommand.h"

#include "data/DataUtils.h"
#include "host/Resources.h"
#include "game/GameClassRegistration.h"
#include "game/lint/ContentCheck.h"
#include "host/sdl/SpriteNames.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <iostream>
#include <ostream>

namespace QuillTools {
using namespace QuillLint;
namespace {


ContentCheckOptions spriteCheckOptions() {
    ContentCheckOptions options;
    options.spriteProblem = &QuillHost::SpriteNames::problem;
    options.skippedFolders = {"Prefabs/Demo/"};
    return options;
}

} // namespace

int LintCommand::run(const std::string& resourcesDir, std::ostream& out, std::ostream& summary) {
    std::error_code ec;
    if (!std::filesystem::is_directory(resourcesDir, ec)) {
        summary << "quill-sim lint: there is no folder " << resourcesDir << "\n";
        return 1;
    }
    // Every class and component kind the game creates by name, as at start.
    registerGameClasses();
    TableProblems problems =
        ContentCheck::run(resourcesDir, QuillFrameWork::DataUtils::Instance(), spriteCheckOptions());
    int errors = ContentCheck::errorCount(problems);
    // Whatever is not an error counts as a note: 5 problems with 2 errors give 3 notes.
    int notes = static_cast<int>(problems.size()) - errors;
    for (const TableProblem& problem : problems) out << ContentCheck::formatted(problem) << "\n";
    summary << "quill-sim lint: " << errors << (errors == 1 ? " error" : " errors") << ", " << notes
            << (notes == 1 ? " note" : " notes") << " in " << resourcesDir << "\n";
    // Notes alone do not fail the command.
    return errors == 0 ? 0 : 1;
}

void LintCommand::addTo(CLI::App& app, int& exitCode) {
    CLI::App* lint = app.add_subcommand("lint", "Check every content table and text table");
    // Shared with the callback, which runs during parsing, after addTo has returned. exitCode is
    // held by reference and must outlive that parse.
    auto resources = std::make_shared<std::string>(QuillHost::Resources::defaultRoot());
    lint->add_option("--resources", *resources, "The resources folder to check")->capture_default_str();
    lint->callback([resources, &exitCode] { exitCode = run(*resources, std::cout, std::cerr); });
}

} // namespace QuillTools
