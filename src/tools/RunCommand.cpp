/*
 * Turns a script file into a played session: load the script, prepare the game's folders, start at
 * the level or the start screen, then let ScenarioRunner play the steps. Whatever stops it before
 * the first step gives 2; after that the exit code is the runner's.
 */
#include "tools/RunCommand.h"

#include "host/Resources.h"
#include "tools/HeadlessGame.h"
#include "tools/ScenarioRunner.h"
#include "tools/ScenarioScript.h"
#include "tools/SimGame.h"
#include "tools/SimInputError.h"
#include "tools/SimSession.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <ostream>

namespace QuillTools {

int RunCommand::run(const std::string& scriptPath, const std::string& defaultResources, SimGame& game,
                    std::ostream& out, std::ostream& err) {
    ScenarioScript script;
    try {
        script = ScenarioScript::load(scriptPath);
        game.prepare(script.resources.value_or(defaultResources), script.tables.value_or(""));
        // A script that begins at the start screen may leave out its level, so there may be none
        // to check.
        if (!script.fromStart) game.checkLevel(script.level);
    } catch (const SimInputError& e) {
        err << "quill-sim run: " << e.what() << "\n";
        return 2;
    }
    std::unique_ptr<SimSession> session =
        script.fromStart ? game.startAtStartScreen(script.seed, script.unlocked) : game.start(script.level, script.seed);
    // A null session is how a game says that it cannot begin at the start screen.
    if (!session) {
        err << "quill-sim run: this game has no start screen\n";
        return 2;
    }
    return ScenarioRunner::run(script, *session, out);
}

void RunCommand::addTo(CLI::App& app, int& exitCode) {
    CLI::App* run = app.add_subcommand("run", "Play a scenario script and print the table after every step");
    auto script = std::make_shared<std::string>();
    run->add_option("script", *script, "The scenario script (JSON)")->required();
    // The shared pointer keeps the option's string alive until parsing calls this, after addTo has
    // returned.
    run->callback([script, &exitCode] {
        HeadlessGame game;
        exitCode = RunCommand::run(*script, QuillHost::Resources::defaultRoot(), game, std::cout, std::cerr);
    });
}

} // namespace QuillTools
