#pragma once
// `quill-sim balance [--levels L,...] [--seeds N] [--seed S] [--bots B,...]
// [--jobs J] [--json FILE] [--resources DIR]`: every level (or the ones
// named) is played by each bot (greedy and random) over N seeds, S to
// S + N - 1, in J worker processes; the balance report (BalanceReport)
// goes to standard output as a table, and as JSON to FILE ("-": standard
// output instead of the table). Exit 1 when a game was Stuck or crashed,
// 2 for bad options, a bad resource folder or a level that does not exist.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace QuillTools {

class SimGame;

struct BalanceOptions {
    std::vector<int> levels;
    int seeds = 20;
    unsigned seed = 1;
    std::vector<std::string> bots{"greedy", "random"};
    int jobs = 1;
    std::string json;
    std::string resources;
};

class BalanceCommand {
public:
    // At most this many worker processes unless --jobs says more.
    static constexpr int kDefaultJobCap = 6;

    static void addTo(CLI::App& app, int& exitCode);
    // makeGame gives each worker its own game; progress lines go to err.
    static int run(const BalanceOptions& options, const std::function<std::unique_ptr<SimGame>()>& makeGame,
                   std::ostream& out, std::ostream& err);
};

} // namespace QuillTools
