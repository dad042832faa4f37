#pragma once
// `quill-sim play --level N [--seed S] [--games G] [--bot greedy|random]
// [--resources DIR] [--min-success K] [--from-start] [--input drag|keys|click]
// [--record FILE]`: a bot plays the level G times,
// game i with seed S + i. One JSON line per game:
//
//   {"level":1,"seed":1,"result":"Success","actions":42,"frames":9000,
//    "simSeconds":150.0,"wallMs":310.5}
//
// then a summary line with the counts and the means. Exit 1 when a game is
// Stuck or crashed (a crash is reported as "Crash") or fewer than K games
// were won; 2 for a bad resource folder or a level that does not exist.
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}

namespace QuillTools {

class SimGame;

struct PlayOptions {
    int level = 0;
    unsigned seed = 1;
    int games = 1;
    std::string bot = "greedy";
    std::string resources;
    int minSuccess = 0;
    // Each move of each game to standard error.
    bool trace = false;
    // Reach the level through the real start screen and its windows.
    bool fromStart = false;
    // How the bot's moves are made: "drag", "keys" or "click".
    std::string input = "drag";
    // The language of the game and of the trace's card names: "ch" or "en".
    std::string language = "ch";
    // Where the battle is written as a replay ("": not at all).
    std::string record;
};

class PlayCommand {
public:
    static void addTo(CLI::App& app, int& exitCode);
    static int run(const PlayOptions& options, SimGame& game, std::ostream& out, std::ostream& err);
};

} // namespace QuillTools
