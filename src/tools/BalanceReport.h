#pragma once
// The designer's balance report: the tallies of many games summed up per
// level and bot — win rate, the median and spread of drags, the lowest
// heart, drags per boss phase, visitors met, cards and skills seen and
// where games were lost — as a text table per level and as JSON.
#include "tools/GameTally.h"

#include <nlohmann/json_fwd.hpp>

#include <iosfwd>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace QuillTools {

// Median and the 10th and 90th percentiles of a list of counts.
struct Spread {
    double median = 0;
    double low = 0;
    double high = 0;
    static Spread of(std::vector<double> values);
};

struct PhaseSummary {
    int bossCard = 0;
    // Share of games that reached the phase, and of those, that finished it.
    double reached = 0;
    double finished = 0;
    // Drags of the finished phases.
    Spread drags;
};

struct BotSummary {
    int level = 0;
    std::string bot;
    int games = 0;
    std::map<std::string, int> results;
    double winRate = 0;
    Spread drags;
    // Lowest heart of the games won.
    Spread lowestHeart;
    std::vector<PhaseSummary> phases;
    // Card id -> share of games, for visitors dealt and talked to, and for every card and skill seen.
    std::map<int, double> visitorsSeen;
    std::map<int, double> visitorsMet;
    std::map<int, double> cardsSeen;
    std::map<int, double> skillsSeen;
    // Where lost games ended, most often first.
    std::vector<std::pair<std::string, int>> lostAt;
};

class BalanceReport {
public:
    void add(const GameTally& tally) { games_[{tally.level, tally.bot}].push_back(tally); }

    // Levels in ascending order, bots in the order first added.
    std::vector<BotSummary> summaries() const;
    void printTable(std::ostream& out) const;
    nlohmann::ordered_json toJson() const;

    static BotSummary summarise(int level, const std::string& bot, const std::vector<GameTally>& games);

private:
    std::map<std::pair<int, std::string>, std::vector<GameTally>> games_;
};

} // namespace QuillTools
