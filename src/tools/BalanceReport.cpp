/*
 * Condenses game tallies into one summary per level and bot, then renders the summaries as text or
 * JSON. Tallies are kept whole under their level and bot, and nothing is computed until a summary
 * is asked for, so games can be added at any time before output. Both outputs go through the same
 * summaries, and so agree on order and figures; they differ only in rounding. Counts become shares
 * of games, and lists of values become a median with a low and a high percentile.
 */
#include "tools/BalanceReport.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>

namespace QuillTools {
namespace {

using json = nlohmann::ordered_json;

// A total of 0 gives 0 instead of a division by zero, so a phase or level without games needs no
// special case.
double share(int count, int total) { return total > 0 ? static_cast<double>(count) / total : 0.0; }

// Scales up, rounds halves away from zero and scales back: 0.6667 with 2 decimals becomes 67 and
// then 0.67.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// Nearest-rank percentile of sorted values.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    // The rank is a position between the first and last index, and a fractional rank interpolates
    // between its two neighbours. For 10, 20, 30, 40 and p 0.1 the rank is 0.3, giving 10 + 10 *
    // 0.3 = 13; p 0.5 gives 25. A single value has rank 0 and is its own percentile.
    const double rank = p * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<size_t>(std::floor(rank));
    const auto above = static_cast<size_t>(std::ceil(rank));
    return sorted[below] + (sorted[above] - sorted[below]) * (rank - static_cast<double>(below));
}

// The member pointer chooses which id set of a tally to count. As each is a set, a game adds at
// most one per id, so 3 of 4 games give 0.75 however often the card turned up within them.
std::map<int, double> shares(const std::vector<GameTally>& games, std::set<int> GameTally::*ids) {
    std::map<int, int> counts;
    for (const GameTally& g : games)
        for (int id : g.*ids) ++counts[id];
    std::map<int, double> out;
    for (const auto& [id, n] : counts) out[id] = share(n, static_cast<int>(games.size()));
    return out;
}

// Whole percents only, so a share of 0.004 reads as 0%.
std::string percent(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f%%", fraction * 100.0);
    return text;
}

// Win rates keep a decimal: half a percent is one game in two hundred.
std::string rate(double fraction) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f%%", fraction * 100.0);
    return text;
}

std::string number(double value) {
    char text[24];
    // The tolerance lets an interpolated value that is whole but for floating-point error print
    // without decimals: 12 stays "12", while 12.5 prints as "12.5".
    if (std::fabs(value - std::round(value)) < 1e-9) std::snprintf(text, sizeof text, "%.0f", value);
    else std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string spreadText(const Spread& s) { return number(s.median) + " (" + number(s.low) + "-" + number(s.high) + ")"; }

std::string shareList(const std::map<int, double>& items) {
    if (items.empty()) return "none";
    std::vector<std::pair<int, double>> sorted(items.begin(), items.end());
    // The map hands over ids in ascending order and the stable sort keeps that order among equal
    // shares: 3 at 0.5, 7 at 1 and 9 at 0.5 print as "7:100% 3:50% 9:50%".
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::string text;
    for (const auto& [id, s] : sorted) text += (text.empty() ? "" : " ") + std::to_string(id) + ":" + percent(s);
    return text;
}

// The median of whole counts is whole or ends in .5, so it needs no rounding, unlike the
// interpolated percentiles.
json spreadJson(const Spread& s) { return {{"median", s.median}, {"p10", rounded(s.low, 2)}, {"p90", rounded(s.high, 2)}}; }

json sharesJson(const std::map<int, double>& items) {
    json out = json::object();
    // JSON keys must be text, but the ordered object keeps the map's numeric order, so 2 comes
    // before 10.
    for (const auto& [id, s] : items) out[std::to_string(id)] = rounded(s, 4);
    return out;
}

} // namespace

Spread Spread::of(std::vector<double> values) {
    // No values give all zeros, so a bot that never won shows a lowest heart of 0 (0-0).
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {percentile(values, 0.5), percentile(values, 0.1), percentile(values, 0.9)};
}

// One pass over the games gathers the raw lists, and the figures are worked out from them
// afterwards. With no games every share and spread is 0.
BotSummary BalanceReport::summarise(int level, const std::string& bot, const std::vector<GameTally>& games) {
    BotSummary s;
    s.level = level;
    s.bot = bot;
    s.games = static_cast<int>(games.size());
    std::vector<double> drags, hearts;
    // Phases are reported in the order the games first met them, which the map, sorted by card id,
    // would lose.
    std::vector<int> phaseOrder;
    // The pointers lead into the caller's games, which must stay unchanged while this runs.
    std::map<int, std::vector<const PhaseTally*>> phases;
    std::map<std::string, int> lost;
    for (const GameTally& g : games) {
        ++s.results[g.result];
        drags.push_back(static_cast<double>(g.drags));
        if (g.result == "Success") hearts.push_back(g.lowestHeart);
        if (!g.lostAt.empty()) ++lost[g.lostAt];
        for (const PhaseTally& p : g.phases) {
            if (!phases.count(p.bossCard)) phaseOrder.push_back(p.bossCard);
            phases[p.bossCard].push_back(&p);
        }
    }
    // Indexing adds a "Success" entry of 0 when no game was won, so that key also appears in the
    // JSON results.
    s.winRate = share(s.results["Success"], s.games);
    s.drags = Spread::of(drags);
    s.lowestHeart = Spread::of(hearts);
    for (int card : phaseOrder) {
        PhaseSummary ps;
        ps.bossCard = card;
        std::vector<double> done;
        for (const PhaseTally* p : phases[card])
            if (p->finished) done.push_back(p->drags);
        // A phase may be met twice in one game only if the boss turns back; count games once.
        int reachedGames = 0;
        for (const GameTally& g : games)
            if (std::any_of(g.phases.begin(), g.phases.end(), [card](const PhaseTally& p) { return p.bossCard == card; }))
                ++reachedGames;
        // If 10 of 20 games reach a phase and 4 finish it once, reached is 0.5 and finished is
        // 0.4, the latter measured against the 10.
        ps.reached = share(reachedGames, s.games);
        ps.finished = share(static_cast<int>(done.size()), reachedGames);
        ps.drags = Spread::of(done);
        s.phases.push_back(ps);
    }
    s.visitorsSeen = shares(games, &GameTally::visitorsSeen);
    s.visitorsMet = shares(games, &GameTally::visitorsMet);
    s.cardsSeen = shares(games, &GameTally::cardsSeen);
    s.skillsSeen = shares(games, &GameTally::skillsSeen);
    s.lostAt.assign(lost.begin(), lost.end());
    // Places with equal counts stay in alphabetical order, as the map delivered them.
    std::stable_sort(s.lostAt.begin(), s.lostAt.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return s;
}

std::vector<BotSummary> BalanceReport::summaries() const {
    std::vector<std::string> botOrder;
    // Used as a sorted set of levels; the values carry no meaning.
    std::map<int, bool> levels;
    for (const auto& [key, games] : games_) {
        levels[key.first] = true;
        if (std::find(botOrder.begin(), botOrder.end(), key.second) == botOrder.end()) botOrder.push_back(key.second);
    }
    std::sort(botOrder.begin(), botOrder.end(), [](const std::string& a, const std::string& b) {
        // The greedy bot first: it is the curve; the others come after.
        if ((a == "greedy") != (b == "greedy")) return a == "greedy";
        return a < b;
    });
    std::vector<BotSummary> out;
    for (const auto& [level, unused] : levels)
        for (const std::string& bot : botOrder) {
            auto it = games_.find({level, bot});
            // A bot that has no games on this level gets no summary, rather than an empty one.
            if (it != games_.end()) out.push_back(summarise(level, bot, it->second));
        }
    return out;
}

void BalanceReport::printTable(std::ostream& out) const {
    const std::vector<BotSummary> all = summaries();
    // One overview row per level and bot, then the details of each level.
    char line[256];
    // The column widths here must match those of the row format below.
    std::snprintf(line, sizeof line, "%-6s %-7s %6s %6s %-20s %-14s %s\n", "level", "bot", "games", "win", "drags (p10-p90)",
                  "lowest heart", "stuck/crash");
    out << line;
    for (const BotSummary& s : all) {
        // The summary is const here, so absent results are tested with count instead of being
        // added by indexing.
        const int broken = (s.results.count("Stuck") ? s.results.at("Stuck") : 0) +
                           (s.results.count("Crash") ? s.results.at("Crash") : 0);
        std::snprintf(line, sizeof line, "%-6d %-7s %6d %6s %-20s %-14s %d\n", s.level, s.bot.c_str(), s.games,
                      rate(s.winRate).c_str(), spreadText(s.drags).c_str(), spreadText(s.lowestHeart).c_str(), broken);
        out << line;
    }
    int level = -1;
    for (const BotSummary& s : all) {
        // Summaries arrive grouped by level, so a change of level is enough to start a new
        // section.
        if (s.level != level) {
            level = s.level;
            out << "\nlevel " << level << "\n";
        }
        out << "  " << s.bot << ":\n";
        for (const PhaseSummary& p : s.phases)
            out << "    boss phase " << p.bossCard << ": reached " << percent(p.reached) << ", finished "
                << percent(p.finished) << ", drags " << spreadText(p.drags) << "\n";
        if (!s.visitorsSeen.empty()) {
            std::map<int, double> met;
            // Built from the visitors seen, so one that was dealt but never talked to is listed
            // with 0%.
            for (const auto& [id, seen] : s.visitorsSeen) met[id] = s.visitorsMet.count(id) ? s.visitorsMet.at(id) : 0.0;
            out << "    visitors met: " << shareList(met) << "\n";
        }
        if (!s.lostAt.empty()) {
            out << "    lost at:";
            for (const auto& [where, n] : s.lostAt) out << " " << where << " x" << n << ";";
            out << "\n";
        }
        out << "    cards seen: " << shareList(s.cardsSeen) << "\n";
        out << "    skills seen: " << shareList(s.skillsSeen) << "\n";
    }
}

json BalanceReport::toJson() const {
    json levels = json::array();
    for (const BotSummary& s : summaries()) {
        json phases = json::array();
        for (const PhaseSummary& p : s.phases)
            phases.push_back({{"bossCard", p.bossCard},
                              {"reached", rounded(p.reached, 4)},
                              {"finished", rounded(p.finished, 4)},
                              {"drags", spreadJson(p.drags)}});
        // The ordered object keeps the most frequent place first.
        json lost = json::object();
        for (const auto& [where, n] : s.lostAt) lost[where] = n;
        json results = json::object();
        for (const auto& [name, n] : s.results) results[name] = n;
        levels.push_back({{"level", s.level},
                          {"bot", s.bot},
                          {"games", s.games},
                          {"results", results},
                          {"winRate", rounded(s.winRate, 4)},
                          {"drags", spreadJson(s.drags)},
                          {"lowestHeart", spreadJson(s.lowestHeart)},
                          {"bossPhases", phases},
                          {"visitorsSeen", sharesJson(s.visitorsSeen)},
                          {"visitorsMet", sharesJson(s.visitorsMet)},
                          {"cardsSeen", sharesJson(s.cardsSeen)},
                          {"skillsSeen", sharesJson(s.skillsSeen)},
                          {"lostAt", lost}});
    }
    // The outer braces make this an object with one key; a single pair would build a two-element
    // array.
    return {{"levels", levels}};
}

} // namespace QuillTools
