/*
 * Plays a grid of levels, bots and seeds in worker processes and turns the results into a report
 * and an exit code. The options are checked first on a throwaway game, which also fills in the
 * level list. The grid then becomes a flat job list, and a job's index is all that passes to a
 * worker. Each answer comes back as JSON text under the same index, and a job without a readable
 * answer still enters the report as a crash.
 */
#include "tools/BalanceCommand.h"

#include "host/Resources.h"
#include "tools/BalanceReport.h"
#include "tools/Bot.h"
#include "tools/ForkedWorkers.h"
#include "tools/GamePlayer.h"
#include "tools/GameTally.h"
#include "tools/HeadlessGame.h"
#include "tools/SimGame.h"
#include "tools/SimInputError.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <fstream>
#include <iostream>
#include <ostream>

namespace QuillTools {
namespace {

using json = nlohmann::ordered_json;

struct Job {
    int level = 0;
    std::string bot;
    unsigned seed = 0;
};

// Seed by seed, so that every worker gets a share of every level.
std::vector<Job> jobsOf(const BalanceOptions& options) {
    std::vector<Job> jobs;
    // With seeds 2, first seed 5, levels 1 and 2 and one bot, the order is level 1 seed 5, level 2
    // seed 5, level 1 seed 6, level 2 seed 6.
    for (int i = 0; i < options.seeds; ++i)
        for (int level : options.levels)
            for (const std::string& bot : options.bots) jobs.push_back({level, bot, options.seed + static_cast<unsigned>(i)});
    return jobs;
}

GameTally playJob(SimGame& game, const Job& job) {
    GameTally tally;
    tally.level = job.level;
    tally.bot = job.bot;
    tally.seed = job.seed;
    // The observer is tied to this local tally and passed on by address, so both must stay alive
    // until playFresh returns.
    GameTallyObserver observer(tally);
    PlayLimits limits;
    limits.observer = &observer;
    GamePlayer::playFresh(game, job.level, job.bot, job.seed, limits);
    return tally;
}

// Stands in for an answer that never came or could not be parsed, so the game still counts in its
// level and bot's total.
GameTally lostJob(const Job& job) {
    GameTally tally;
    tally.level = job.level;
    tally.bot = job.bot;
    tally.seed = job.seed;
    tally.result = "Crash";
    tally.reason = "its worker process ended before the game did";
    return tally;
}

// Checks the options and the levels against the tables; empty when all is well.
std::string problemWith(BalanceOptions& options, SimGame& game) {
    // The cheap option checks come before the tables are loaded.
    if (options.seeds < 1) return "--seeds must be at least 1";
    if (options.jobs < 1) return "--jobs must be at least 1";
    if (options.bots.empty()) return "--bots names no bot";
    for (const std::string& bot : options.bots)
        if (!Bot::make(bot, 0)) return "there is no bot \"" + bot + "\" (greedy or random)";
    try {
        game.prepare(options.resources, "");
        // An empty list means all levels; it is filled in here, in the caller's options, because
        // the job list is built from them afterwards.
        if (options.levels.empty()) options.levels = game.levels();
        if (options.levels.empty()) return "the tables have no levels";
        for (int level : options.levels) game.checkLevel(level);
    } catch (const SimInputError& e) {
        return e.what();
    }
    return {};
}

} // namespace

int BalanceCommand::run(const BalanceOptions& given, const std::function<std::unique_ptr<SimGame>()>& makeGame,
                        std::ostream& out, std::ostream& err) {
    // A copy, since the check may fill in the levels.
    BalanceOptions options = given;
    {
        // The checking game lives only in this block and is gone before the workers start.
        std::unique_ptr<SimGame> checker = makeGame();
        std::string problem = problemWith(options, *checker);
        if (!problem.empty()) {
            err << "quill-sim balance: " << problem << "\n";
            return 2;
        }
    }
    const std::vector<Job> jobs = jobsOf(options);
    const std::string resources = options.resources;
    auto makeRunner = [&]() -> ForkedWorkers::Runner {
        // Each runner prepares a game of its own and shares its ownership, so the game lives as
        // long as the runner and serves all the jobs given to it.
        std::shared_ptr<SimGame> game = makeGame();
        game->prepare(resources, "");
        // Invalid UTF-8 in a tally is replaced instead of making dump throw, which would cost the
        // whole game's result.
        return [game, &jobs](int i) { return playJob(*game, jobs[static_cast<size_t>(i)]).toJson().dump(-1, ' ', false, json::error_handler_t::replace); };
    };
    const int total = static_cast<int>(jobs.size());
    int lastShown = 0;
    auto progress = [&](int done) {
        // About twenty progress lines for a long run.
        if (done != total && done - lastShown < std::max(1, total / 20)) return;
        lastShown = done;
        err << "quill-sim balance: " << done << " of " << total << " games played\n" << std::flush;
    };
    std::vector<std::string> answers = ForkedWorkers::run(total, options.jobs, makeRunner, progress);

    BalanceReport report;
    bool broken = false;
    for (size_t i = 0; i < answers.size(); ++i) {
        GameTally tally;
        try {
            // The index links an answer to its job, so even an empty one can be named by level,
            // bot and seed.
            tally = answers[i].empty() ? lostJob(jobs[i]) : GameTally::fromJson(json::parse(answers[i]));
        } catch (const std::exception&) {
            tally = lostJob(jobs[i]);
        }
        // A game the bot merely lost does not affect the exit code.
        if (tally.result == "Stuck" || tally.result == "Crash") {
            broken = true;
            err << "quill-sim balance: level " << tally.level << ", " << tally.bot << ", seed " << tally.seed << ": "
                << tally.result << ": " << tally.reason << "\n";
        }
        report.add(tally);
    }
    if (options.json == "-") {
        out << report.toJson().dump(2) << "\n";
    } else {
        report.printTable(out);
        if (!options.json.empty()) {
            std::ofstream file(options.json);
            file << report.toJson().dump(2) << "\n";
            // A failed open leaves the stream in a failed state, so this one check covers it too.
            // The table is already printed by then, and code 2 takes precedence over 1.
            if (!file) {
                err << "quill-sim balance: cannot write " << options.json << "\n";
                return 2;
            }
        }
    }
    return broken ? 1 : 0;
}

void BalanceCommand::addTo(CLI::App& app, int& exitCode) {
    CLI::App* balance = app.add_subcommand("balance", "Let the bots play every level over many seeds and report the balance");
    // The parser writes into these fields and the callback reads them after addTo has returned, so
    // the callback shares ownership. exitCode is held by reference and must outlive the parsing.
    auto options = std::make_shared<BalanceOptions>();
    // These defaults must be set before the options are added, because capture_default_str takes
    // the value for the help text at that moment.
    options->resources = QuillHost::Resources::defaultRoot();
    options->jobs = ForkedWorkers::defaultWorkers(kDefaultJobCap);
    balance->add_option("--levels", options->levels, "The levels to play, e.g. 1,2,102 (default: all)")->delimiter(',');
    balance->add_option("--seeds", options->seeds, "Games per level and bot")->capture_default_str()->check(CLI::PositiveNumber);
    balance->add_option("--seed", options->seed, "The first seed; game i plays with seed + i")->capture_default_str();
    balance->add_option("--bots", options->bots, "The bots, e.g. greedy,random")
        ->delimiter(',')
        ->capture_default_str()
        ->check(CLI::IsMember({"greedy", "random"}));
    balance->add_option("--jobs", options->jobs, "Worker processes (default: the cores, at most 6)")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    balance->add_option("--json", options->json, "Also write the report as JSON to this file (-: only JSON, to standard output)");
    balance->add_option("--resources", options->resources, "The resources folder")->capture_default_str();
    balance->callback([options, &exitCode] {
        exitCode = run(*options, [] { return std::make_unique<HeadlessGame>(); }, std::cout, std::cerr);
    });
}

} // namespace QuillTools
