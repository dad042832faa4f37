// quill-sim: the headless runner. Each command adds itself to the command line.
#include "data/TableLoadError.h"
#include "tools/BalanceCommand.h"
#include "tools/LintCommand.h"
#include "tools/PlayCommand.h"
#include "tools/ReplayCommand.h"
#include "tools/RunCommand.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    CLI::App app{"quill-sim: Quill's headless runner"};
    app.set_version_flag("--version", std::string("quill-sim ") + QUILL_VERSION);
    // Handed to each command while the command line is set up, and returned at the end; it stays 0
    // unless something writes to it.
    int exitCode = 0;
    QuillTools::LintCommand::addTo(app, exitCode);
    QuillTools::PlayCommand::addTo(app, exitCode);
    QuillTools::RunCommand::addTo(app, exitCode);
    QuillTools::ReplayCommand::addTo(app, exitCode);
    QuillTools::BalanceCommand::addTo(app, exitCode);
    // CLI::ParseError is itself a std::exception, so its handler has to come before the general
    // one.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests arrive here too; exit prints the fitting text and gives 0 for
        // them, an error code for real parse errors.
        return app.exit(e);
    } catch (const QuillFrameWork::TableLoadError& e) {
        std::cerr << "quill-sim: the content tables cannot be loaded: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "quill-sim: " << e.what() << "\n";
        return 1;
    }
    // Without a command the help is shown.
    if (app.get_subcommands().empty()) std::puts(app.help().c_str());
    return exitCode;
}
