/*
 * Checks how played games are counted, summed up and reported, using scripted sessions in place of
 * real battles. The first tests play a small boss fight through GamePlayer with an observer
 * filling a GameTally. The next feeds handmade tallies to BalanceReport and compares its shares,
 * percentiles, order and text. The last two cover the worker processes and the whole command,
 * which plays the same scripted fight for each level, bot and seed.
 */
#include "RunFakeSession.h"

#include "tools/BalanceCommand.h"
#include "tools/BalanceReport.h"
#include "tools/Bot.h"
#include "tools/ForkedWorkers.h"
#include "tools/GamePlayer.h"
#include "tools/GameTally.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

using namespace RunTest;
using json = nlohmann::ordered_json;

namespace {

// A boss fight: the boss in its first phase, a visitor in room2 and a
// worry in room1. Hitting the worry twice ends the phase (the boss turns
// into card 10011 and the rooms empty); one more hit wins.
void bossLevel(FakeSession& s) {
    s.table.slots[SlotName::heart] = card(1, "Player", 10);
    s.table.slots[SlotName::boss] = card(10010, "Boss", 5);
    s.table.slots[SlotName::room1] = card(1001, "Monster", 2);
    s.table.slots[SlotName::room2] = card(7011, "NPC", 1);
    s.table.slots[SlotName::room1].skills = {{101, 1}};
    // The visitor's drag must stay first: both the callback below and the lost-game test remove it
    // with drags.begin().
    s.drags = {{SlotName::heart, SlotName::room2, CardEventType::NPC},
               {SlotName::heart, SlotName::room1, CardEventType::BeAtked}};
    // Shared ownership keeps the counter alive inside the callback after bossLevel has returned.
    auto hits = std::make_shared<int>(0);
    s.onDrag = [&s, hits](SlotName, SlotName onto) {
        if (onto == SlotName::room2) {
            s.table.slots.erase(SlotName::room2);
            s.drags.erase(s.drags.begin());
            return StepOutcome::success();
        }
        // Each hit costs the heart 2 points, so four hits take it from 10 to 8, 6, 4 and 2. The
        // second brings in card 10011 in a waiting state, the third ends the wait, and the fourth
        // wins.
        ++*hits;
        s.table.slots[SlotName::heart].point -= 2;
        s.table.order += 1;
        if (*hits == 2) {
            s.table.slots[SlotName::boss] = card(10011, "Boss", 7);
            s.table.slots[SlotName::boss].state = "WaitClearByBoss";
        } else if (*hits == 3) {
            s.table.slots[SlotName::boss].state = "Stay";
        } else if (*hits == 4) {
            s.table.battleResult = "Success";
            s.atRest.hasResult = true;
            s.table.slots.erase(SlotName::boss);
        }
        return StepOutcome::success();
    };
}

// The observer writes into the local tally while play runs, so the tally is complete only after
// play returns.
GameTally playTallied(FakeSession& session, const std::string& bot = "greedy") {
    GameTally tally;
    GameTallyObserver observer(tally);
    PlayLimits limits;
    limits.observer = &observer;
    GamePlayer::play(session, *Bot::make(bot, 1), limits);
    return tally;
}

// Fills just the fields the report groups and counts by; phases and visitors keep their defaults
// unless a test sets them.
GameTally tally(int level, const std::string& bot, const std::string& result, long long drags) {
    GameTally t;
    t.level = level;
    t.bot = bot;
    t.result = result;
    t.drags = drags;
    return t;
}

} // namespace

TEST(BalanceTest, ATallyCountsDragsPhasesVisitorsAndTheLowestHeart) {
    FakeSession session;
    bossLevel(session);
    GameTally t = playTallied(session);
    EXPECT_EQ(t.result, "Success");
    // One talk with the visitor plus four hits on the worry.
    EXPECT_EQ(t.drags, 5);
    EXPECT_EQ(t.lowestHeart, 2);
    // The drag made while the boss waited between phases belongs to no phase.
    ASSERT_EQ(t.phases.size(), 2u);
    // The first phase gets the visitor's drag and hits one and two, making 3; hit three falls in
    // the wait, and hit four is the second phase's single drag.
    EXPECT_EQ(t.phases[0], (PhaseTally{10010, 3, true}));
    EXPECT_EQ(t.phases[1], (PhaseTally{10011, 1, true}));
    EXPECT_EQ(t.visitorsSeen, (std::set<int>{7011}));
    EXPECT_EQ(t.visitorsMet, (std::set<int>{7011}));
    EXPECT_TRUE(t.cardsSeen.count(1001) && t.cardsSeen.count(10011));
    EXPECT_EQ(t.skillsSeen, (std::set<int>{101}));
    EXPECT_TRUE(t.lostAt.empty());
    EXPECT_EQ(GameTally::fromJson(t.toJson()), t) << "a tally travels between processes as JSON";
    EXPECT_THROW(GameTally::fromJson(json{{"level", 1}}), std::invalid_argument);
}

TEST(BalanceTest, ALostGameSaysWhereAndAVisitorNotTalkedToIsOnlySeen) {
    FakeSession session;
    bossLevel(session);
    session.drags.erase(session.drags.begin());  // nobody talks to the visitor
    // Replaces the scripted fight: the first drag loses at once and takes the heart off the table,
    // which the tally must read as a lowest heart of 0.
    session.onDrag = [&](SlotName, SlotName) {
        session.table.battleResult = "Fail";
        session.atRest.hasResult = true;
        session.table.slots.erase(SlotName::heart);
        return StepOutcome::success();
    };
    GameTally t = playTallied(session);
    EXPECT_EQ(t.result, "Fail");
    EXPECT_EQ(t.lowestHeart, 0);
    EXPECT_EQ(t.lostAt, "boss 10010");
    EXPECT_EQ(t.visitorsSeen, (std::set<int>{7011}));
    EXPECT_TRUE(t.visitorsMet.empty());
    ASSERT_EQ(t.phases.size(), 1u);
    EXPECT_FALSE(t.phases[0].finished);
}

TEST(BalanceTest, TheReportSumsUpEachLevelAndBot) {
    BalanceReport report;
    // Level 2 is added before level 1 so that the order of the summaries has to come from sorting,
    // not from insertion.
    for (int drags : {10, 20, 30, 40, 50}) report.add(tally(2, "greedy", drags == 50 ? "Fail" : "Success", drags));
    report.add(tally(1, "random", "Stuck", 3));
    report.add(tally(1, "greedy", "Success", 7));
    GameTally met = tally(2, "random", "Success", 5);
    met.visitorsSeen = {7010};
    met.visitorsMet = {7010};
    met.phases = {{10010, 8, true}, {10011, 2, false}};
    report.add(met);
    report.add(tally(2, "random", "Fail", 6));

    std::vector<BotSummary> all = report.summaries();
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].level, 1);
    EXPECT_EQ(all[0].bot, "greedy") << "the greedy bot comes first in each level";
    EXPECT_EQ(all[1].bot, "random");
    const BotSummary& g2 = all[2];
    // Four of the five games succeed, but the lost one's 50 drags still count: the median of 10 to
    // 50 is 30, where the wins alone would give 25.
    EXPECT_DOUBLE_EQ(g2.winRate, 0.8);
    EXPECT_DOUBLE_EQ(g2.drags.median, 30);
    // Low and high are the 10th and 90th percentiles, interpolated: position 0.1 * 4 = 0.4 gives
    // 10 + 0.4 * 10 = 14, and 0.9 * 4 = 3.6 gives 40 + 0.6 * 10 = 46.
    EXPECT_DOUBLE_EQ(g2.drags.low, 14);
    EXPECT_DOUBLE_EQ(g2.drags.high, 46);
    const BotSummary& r2 = all[3];
    EXPECT_DOUBLE_EQ(r2.visitorsMet.at(7010), 0.5);
    ASSERT_EQ(r2.phases.size(), 2u);
    // One of the two random games got this far, hence 0.5. The drags and the finished share are
    // taken over the games that reached the phase, so the other game does not pull the median of 8
    // down.
    EXPECT_DOUBLE_EQ(r2.phases[0].reached, 0.5);
    EXPECT_DOUBLE_EQ(r2.phases[0].drags.median, 8);
    EXPECT_DOUBLE_EQ(r2.phases[1].finished, 0.0);

    json j = report.toJson();
    ASSERT_EQ(j["levels"].size(), 4u);
    EXPECT_EQ(j["levels"][1]["results"]["Stuck"], 1);
    EXPECT_EQ(j["levels"][3]["bossPhases"][0]["bossCard"], 10010);
    std::ostringstream table;
    report.printTable(table);
    EXPECT_NE(table.str().find("boss phase 10010: reached 50%, finished 100%, drags 8 (8-8)"), std::string::npos)
        << table.str();
    EXPECT_NE(table.str().find("visitors met: 7010:50%"), std::string::npos);
}

TEST(BalanceTest, WorkerProcessesAnswerEveryJobInOrder) {
    // Seven jobs do not divide evenly among three workers, so the answers must be put back by job
    // number whichever worker gave them.
    for (int workers : {1, 3}) {
        auto answers = ForkedWorkers::run(7, workers, [] {
            return [](int job) { return "job " + std::to_string(job * job); };
        });
        ASSERT_EQ(answers.size(), 7u);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(answers[static_cast<size_t>(i)], "job " + std::to_string(i * i));
    }
    // A worker that dies leaves its jobs unanswered; the others still answer.
    auto answers = ForkedWorkers::run(4, 2, [] {
        return [](int job) -> std::string {
            // Job 3 is expected to go unanswered along with job 1, since the two share a worker;
            // jobs 0 and 2 belong to the other one.
            if (job == 1) throw std::runtime_error("lost");
            return "ok";
        };
    });
    EXPECT_EQ(answers, (std::vector<std::string>{"ok", "", "ok", ""}));
}

TEST(BalanceTest, TheCommandPlaysEveryLevelAndBotOverTheSeeds) {
    BalanceOptions options;
    options.levels = {1, 3};
    options.seeds = 3;
    options.seed = 5;
    options.jobs = 2;
    auto makeGame = [] {
        auto game = std::make_unique<FakeGame>();
        game->setUp = [](FakeSession& s, unsigned) { bossLevel(s); };
        return game;
    };
    std::ostringstream out, err;
    // With "-" the JSON goes to out, which must then hold nothing else for the parse to succeed.
    options.json = "-";
    EXPECT_EQ(BalanceCommand::run(options, makeGame, out, err), 0) << err.str();
    json j = json::parse(out.str());
    // Two levels times two bots, each entry covering three seeds; level 3 therefore starts at
    // index 2.
    ASSERT_EQ(j["levels"].size(), 4u);
    EXPECT_EQ(j["levels"][0]["level"], 1);
    EXPECT_EQ(j["levels"][0]["bot"], "greedy");
    EXPECT_EQ(j["levels"][0]["games"], 3);
    EXPECT_EQ(j["levels"][2]["level"], 3);

    options.levels = {99};
    EXPECT_EQ(BalanceCommand::run(options, makeGame, out, err), 2);
    EXPECT_NE(err.str().find("level 99 has no desk events"), std::string::npos);
    // Back to a valid level, so that the unknown bot name alone accounts for the exit code 2.
    options.levels = {1};
    options.bots = {"clever"};
    EXPECT_EQ(BalanceCommand::run(options, makeGame, out, err), 2);
}
