/*
 * Lets a bot play a level a number of times and reports each game and the whole as lines of JSON.
 * run checks the options, prepares the tables once, then calls playOne for every seed, writes the
 * replay if one is wanted and prints the game's line; the summary follows at the end. Exceptions
 * from a single game are turned into a result, so the later games are still played. The exit code
 * is 2 for wrong input found before the first game, 1 when something failed and 0 otherwise.
 */
#include "tools/PlayCommand.h"

#include "tools/StartScreenWalk.h"

#include "host/Resources.h"
#include "tools/Bot.h"
#include "tools/ReplayCommand.h"
#include "tools/GamePlayer.h"
#include "tools/HeadlessGame.h"
#include "tools/TraceText.h"
#include "tools/SimGame.h"
#include "tools/SimInputError.h"
#include "tools/SimSession.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <fstream>
#include <cmath>
#include <iostream>
#include <map>
#include <ostream>

namespace QuillTools {
namespace {

using json = nlohmann::ordered_json;

// Rounded to a number of decimals, so the line shows no binary noise.
double rounded(double value, int decimals) {
    // 12.3456 to 2 decimals: 1234.56 is rounded to 1235, which gives 12.35.
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Where game `seed` is recorded: the file named, with the seed before its
// extension when several games are played.
std::string recordPath(const PlayOptions& options, unsigned seed) {
    // With several games, "out/run.json" and seed 7 give "out/run-seed7.json", so the games do not
    // overwrite each other.
    if (options.games == 1) return options.record;
    std::string path = options.record;
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    std::string tail;
    // A dot before the last slash belongs to a folder: "runs.d/game" has no extension and becomes
    // "runs.d/game-seed7".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        tail = path.substr(dot);
        path.resize(dot);
    }
    return path + "-seed" + std::to_string(seed) + tail;
}

bool writeReplay(const std::string& path, const BattleReplay& replay, std::ostream& err) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << replay.toJson();
    // Closing writes out what is still buffered, so the test after it also catches a disk that
    // filled up at the end.
    file.close();
    if (file) return true;
    err << "quill-sim play: the replay cannot be written to " << path << "\n";
    return false;
}

// Plays one game from set-up to result. What is thrown on the way ends as result "Crash" with its
// message as the reason, so the caller gets a PlayedGame either way.
PlayedGame playOne(const PlayOptions& options, SimGame& game, unsigned seed, std::optional<BattleReplay>* replay) {
    PlayedGame played;
    auto started = std::chrono::steady_clock::now();
    try {
        // The session lives inside the try block, so it is gone before wallMs is taken; the time
        // covers set-up, play and teardown.
        std::unique_ptr<SimSession> session;
        if (options.fromStart) {
            // Every night up to the level is open, and the challenge once the story is done.
            session = game.startAtStartScreen(seed, options.level > 100 ? 6 : std::max(options.level, 1));
            if (!session) throw std::runtime_error("this game has no start screen");
            StepOutcome entered = StartScreenWalk::enter(*session, options.level);
            if (!entered.ok) throw std::runtime_error("from the start screen: " + entered.error);
        } else {
            session = game.start(options.level, seed);
        }
        // run has already refused unknown names, so the fallback to Drag does not come into play
        // from there.
        session->setInputKind(inputKindNamed(options.input).value_or(InputKind::Drag));
        // The bot gets the game's seed, so one number sets up both.
        std::unique_ptr<Bot> bot = Bot::make(options.bot, seed);
        PlayLimits limits;
        if (options.trace) {
            limits.trace = &std::cerr;
            bot->setTrace(&std::cerr);
        }
        played.record = GamePlayer::play(*session, *bot, limits);
        played.frames = session->frames();
        played.simSeconds = session->simSeconds();
        // Reached only when nothing was thrown. After a crash the replay stays empty, and run
        // reports that there is no battle to record.
        if (replay) *replay = ReplayCommand::lastBattle();
    } catch (const std::exception& e) {
        played.record.result = "Crash";
        played.record.reason = e.what();
    }
    played.wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return played;
}

std::string gameLine(const PlayOptions& options, unsigned seed, const PlayedGame& g) {
    // ordered_json keeps the fields in the order written here. The line carries no reason for a
    // crash or a stuck game; run sends that to the error stream.
    json line{{"level", options.level},
              {"seed", seed},
              {"result", g.record.result},
              {"actions", g.record.actions},
              {"frames", g.frames},
              {"simSeconds", rounded(g.simSeconds, 3)},
              {"wallMs", rounded(g.wallMs, 1)}};
    // An indent of -1 keeps the object on one line, and bytes that are not valid UTF-8 are
    // replaced instead of making dump throw.
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string summaryLine(const PlayOptions& options, const std::vector<PlayedGame>& games) {
    // The four results start at 0, so a result that did not occur is still printed.
    std::map<std::string, int> counts{{"Success", 0}, {"Fail", 0}, {"Stuck", 0}, {"Crash", 0}};
    double actions = 0, frames = 0, sim = 0, wall = 0;
    for (const PlayedGame& g : games) {
        ++counts[g.record.result];
        actions += static_cast<double>(g.record.actions);
        frames += static_cast<double>(g.frames);
        sim += g.simSeconds;
        wall += g.wallMs;
    }
    // Keeps the means at 0 instead of dividing by zero when the list is empty. Crashed games count
    // in the divisor too.
    const double n = games.empty() ? 1.0 : static_cast<double>(games.size());
    // timesRealTime sets game time against wall time: 120 simulated seconds played in 4000 ms give
    // 120 * 1000 / 4000 = 30.
    json line{{"level", options.level},
              {"bot", options.bot},
              {"games", games.size()},
              {"Success", counts["Success"]},
              {"Fail", counts["Fail"]},
              {"Stuck", counts["Stuck"]},
              {"Crash", counts["Crash"]},
              {"meanActions", rounded(actions / n, 2)},
              {"meanFrames", rounded(frames / n, 2)},
              {"meanSimSeconds", rounded(sim / n, 3)},
              {"meanWallMs", rounded(wall / n, 1)},
              {"timesRealTime", wall > 0 ? rounded(sim * 1000.0 / wall, 1) : 0.0}};
    return line.dump(-1, ' ', false, json::error_handler_t::replace);
}

} // namespace

int PlayCommand::run(const PlayOptions& options, SimGame& game, std::ostream& out, std::ostream& err) {
    if (options.games < 1) {
        err << "quill-sim play: --games must be at least 1\n";
        return 2;
    }
    // A bot is made just to see whether the name is known, then thrown away. The command line
    // checks these names as well, but run can be called without it.
    if (!Bot::make(options.bot, 0)) {
        err << "quill-sim play: there is no bot \"" << options.bot << "\" (greedy or random)\n";
        return 2;
    }
    if (!inputKindNamed(options.input)) {
        err << "quill-sim play: --input is drag, keys, pad or click, not \"" << options.input << "\"\n";
        return 2;
    }
    try {
        // The empty second argument means no tables are laid over the resources. The tables are
        // loaded once here and serve all the games.
        game.prepare(options.resources, "");
        game.checkLevel(options.level);
    } catch (const SimInputError& e) {
        err << "quill-sim play: " << e.what() << "\n";
        return 2;
    }
    std::vector<PlayedGame> played;
    bool failed = false;
    int wins = 0;
    // The trace goes to the stream playOne gives the bot: standard error.
    if (options.trace) std::cerr << TraceText::legend();
    for (int i = 0; i < options.games; ++i) {
        // Seed 5 with 3 games plays 5, 6 and 7, so a single game can be repeated alone with its
        // own seed.
        const unsigned seed = options.seed + static_cast<unsigned>(i);
        std::optional<BattleReplay> replay;
        // A null pointer tells playOne that no replay is wanted.
        played.push_back(playOne(options, game, seed, options.record.empty() ? nullptr : &replay));
        const PlayedGame& g = played.back();
        if (!options.record.empty()) {
            if (!replay) err << "quill-sim play: level " << options.level << ", seed " << seed << ": no battle to record\n";
            // A replay that is missing or cannot be written fails the run but does not stop it.
            if (!replay || !writeReplay(recordPath(options, seed), *replay, err)) failed = true;
        }
        // Flushed after each game, so a reader of the output sees results while the rest are still
        // being played.
        out << gameLine(options, seed, g) << "\n" << std::flush;
        if (g.record.result == "Success") ++wins;
        // A lost game is an ordinary result and does not fail the run by itself; only the minimum
        // of wins below can make losses count.
        if (g.record.result == "Stuck" || g.record.result == "Crash") {
            failed = true;
            err << "quill-sim play: level " << options.level << ", seed " << seed << ": " << g.record.result << ": "
                << g.record.reason << "\n";
        }
    }
    out << summaryLine(options, played) << "\n" << std::flush;
    // With 7 wins of 10 and a minimum of 8 the exit code is 1, although no single game went wrong.
    if (wins < options.minSuccess) {
        err << "quill-sim play: level " << options.level << " was won " << wins << " times of " << options.games
            << ", fewer than the " << options.minSuccess << " asked for\n";
        failed = true;
    }
    return failed ? 1 : 0;
}

void PlayCommand::addTo(CLI::App& app, int& exitCode) {
    CLI::App* play = app.add_subcommand("play", "Let a bot play a level, game after game");
    // Held by a shared pointer because the parser writes into it and the callback reads it after
    // addTo has returned.
    auto options = std::make_shared<PlayOptions>();
    // Set before the options are added, since capture_default_str takes the value for the help
    // text at that moment.
    options->resources = QuillHost::Resources::defaultRoot();
    play->add_option("--level", options->level, "The level to play")->required();
    play->add_option("--seed", options->seed, "Seed of the first game; game i plays with seed + i")->capture_default_str();
    play->add_option("--games", options->games, "How many games")->capture_default_str()->check(CLI::PositiveNumber);
    play->add_option("--bot", options->bot, "greedy or random")->capture_default_str()->check(CLI::IsMember({"greedy", "random"}));
    play->add_option("--resources", options->resources, "The resources folder")->capture_default_str();
    play->add_option("--min-success", options->minSuccess, "Fail unless at least this many games are won")->capture_default_str();
    play->add_flag("--trace", options->trace, "Print every move and the table it was made on to standard error");
    play->add_option("--input", options->input, "How the bot plays the table: drag, keys (arrows and Return), pad (d-pad and A) or click")
        ->capture_default_str()
        ->check(CLI::IsMember({"drag", "keys", "pad", "click"}));
    play->add_flag("--from-start", options->fromStart,
                   "Reach the level through the start screen and the level choice, as a player does");
    play->add_option("--record", options->record,
                     "Write each game's battle as a replay (quill-sim replay, or the game with QUILL_REPLAY); "
                     "with several games the seed goes before the extension");
    play->add_option("--language", options->language, "The game's language, also of the trace: ch or en")
        ->capture_default_str()
        ->check(CLI::IsMember({"ch", "en"}));
    play->callback([options, &exitCode] {
        // Made inside the callback, so the game and its work folder exist only when this command
        // is really run, and are gone when it ends.
        HeadlessGame game;
        // The language must be set before run, because each game's options copy it when the game
        // starts.
        game.setLanguage(options->language == "en" ? QuillFrameWork::LanguageType::EN : QuillFrameWork::LanguageType::CH);
        exitCode = run(*options, game, std::cout, std::cerr);
    });
}

} // namespace QuillTools
