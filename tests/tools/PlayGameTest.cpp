/*
 * Plays scripted toy battles through GamePlayer and PlayCommand and checks how each game ends, how
 * many frames it takes and what gets printed. monsterLevel sets up a FakeSession whose drag
 * callback counts down to a win; the tests then replace parts of that setup to make games that
 * hang, run out of moves, make no progress, refuse moves or throw. The command tests go through
 * FakeGame, whose setUp callback prepares a new session for each seed. Frame counts are exact,
 * because the fake session spends a fixed number of frames on a move.
 */
#include "RunFakeSession.h"

#include "tools/Bot.h"
#include "tools/GamePlayer.h"
#include "tools/PlayCommand.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

using namespace RunTest;
using json = nlohmann::ordered_json;

namespace {

// A level of `monsters` monsters in room1; each drag of the heart onto it
// kills one; the last kill wins.
void monsterLevel(FakeSession& s, int monsters) {
    s.table.slots[SlotName::heart] = card(1, "Player", 10);
    s.table.slots[SlotName::room1] = card(1101, "Monster", 2);
    s.drags = {{SlotName::heart, SlotName::room1, CardEventType::BeAtked}};
    // The callback outlives this function and may be copied inside std::function, so the count
    // lives on the heap and the copies share it.
    auto left = std::make_shared<int>(monsters);
    s.onDrag = [&s, left](SlotName, SlotName) {
        // The win is entered twice, in the table picture and in the facts used for settling,
        // because FakeSession keeps the two apart. Earlier kills raise order instead, so that each
        // drag leaves a visible change on the table.
        if (--*left == 0) {
            s.table.battleResult = "Success";
            s.atRest.hasResult = true;
            s.table.slots.erase(SlotName::room1);
        } else {
            s.table.order += 1;
        }
        return StepOutcome::success();
    };
}

std::vector<json> lines(const std::string& text) {
    std::vector<json> out;
    std::istringstream in(text);
    // Each line must be a complete JSON value, or parse throws and the test fails. The ordered
    // json type keeps the keys as printed, which the key order check below relies on.
    for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
    return out;
}

} // namespace

TEST(PlayGameTest, ABotPlaysUntilTheBattleHasAResult) {
    FakeSession session;
    monsterLevel(session, 3);
    auto bot = Bot::make("greedy", 1);
    GameRecord record = GamePlayer::play(session, *bot);
    EXPECT_EQ(record.result, "Success");
    // A drag spends 3 frames on the pointer and then keeps the table busy for 10, so three drags
    // make 39 frames and the total is 40.
    EXPECT_EQ(record.actions, 3);
    // The first settle runs one frame on a table already at rest.
    EXPECT_EQ(session.frames(), 1 + 3 * (3 + 10));
}

TEST(PlayGameTest, StuckWhenTheTableNeverSettlesOrNothingCanBeDoneOrNothingChanges) {
    {
        FakeSession session;
        monsterLevel(session, 2);
        // After the first drag busy becomes -1, which stepFrame never counts down, so the table
        // stays locked. The settle gives up after 600 seconds at 60 frames each: 1 + 3 + 36000
        // frames.
        session.framesPerMove = -1;
        GameRecord record = GamePlayer::play(session, *Bot::make("greedy", 1));
        EXPECT_EQ(record.result, "Stuck");
        EXPECT_EQ(record.actions, 1);
        EXPECT_NE(record.reason.find("did not settle within 600 simulated seconds"), std::string::npos) << record.reason;
        EXPECT_EQ(session.frames(), 1 + 3 + 600 * 60);
    }
    {
        FakeSession session;
        monsterLevel(session, 2);
        session.drags.clear();
        GameRecord record = GamePlayer::play(session, *Bot::make("random", 1));
        EXPECT_EQ(record.result, "Stuck");
        EXPECT_NE(record.reason.find("the bot finds nothing to do"), std::string::npos) << record.reason;
    }
    {
        // Drags that change nothing: the no-progress clock runs out.
        FakeSession session;
        monsterLevel(session, 2);
        session.onDrag = [](SlotName, SlotName) { return StepOutcome::success(); };
        GameRecord record = GamePlayer::play(session, *Bot::make("greedy", 1));
        EXPECT_EQ(record.result, "Stuck");
        EXPECT_NE(record.reason.find("nothing changed on the table for 600"), std::string::npos) << record.reason;
        // A drag with its settle takes 13 frames, about 0.22 seconds, so the clock can overshoot
        // 600 seconds by a little but not by a whole second.
        EXPECT_GE(session.simSeconds(), 600.0);
        EXPECT_LT(session.simSeconds(), 601.0);
    }
    {
        FakeSession session;
        monsterLevel(session, 2);
        // The refusal text must come back word for word in the record's reason, behind the name of
        // the move that failed.
        session.onDrag = [](SlotName, SlotName) { return StepOutcome::failure("the card view of heart is covered"); };
        GameRecord record = GamePlayer::play(session, *Bot::make("greedy", 1));
        EXPECT_EQ(record.result, "Stuck");
        EXPECT_EQ(record.reason, "drag heart onto room1 could not be made: the card view of heart is covered");
        EXPECT_EQ(record.actions, 3) << "a move that keeps failing is tried three times";
    }
    {
        // A move that fails once (the game moved on as it started) is looked at again.
        FakeSession session;
        monsterLevel(session, 2);
        int failures = 1;
        session.onDrag = [&](SlotName, SlotName) {
            // The counter is tested before it is lowered: the first call sees 1 and fails, the
            // second sees 0 and wins. The failed try counts as an action too, hence 2 below.
            if (failures-- > 0) return StepOutcome::failure("the card in mouth is covered by the dialogue");
            session.table.battleResult = "Success";
            session.atRest.hasResult = true;
            return StepOutcome::success();
        };
        GameRecord record = GamePlayer::play(session, *Bot::make("greedy", 1));
        EXPECT_EQ(record.result, "Success") << record.reason;
        EXPECT_EQ(record.actions, 2);
    }
}

TEST(PlayGameTest, PlayPrintsALinePerGameAndASummary) {
    FakeGame game;
    game.setUp = [](FakeSession& s, unsigned seed) {
        monsterLevel(s, 2);
        if (seed == 11) s.framesPerMove = -1;  // the second game never settles
    };
    PlayOptions options;
    options.level = 3;
    options.seed = 10;
    options.games = 3;
    options.resources = "res";
    std::ostringstream out, err;
    // One stuck game out of three is enough for exit code 1, yet the third game is still played,
    // as the started seeds show.
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 1);
    EXPECT_EQ(game.seedsStarted, (std::vector<unsigned>{10, 11, 12}));
    auto got = lines(out.str());
    ASSERT_EQ(got.size(), 4u);
    // The names are compared as a list, so a change in their order fails as well as a missing or
    // added key.
    const std::vector<std::string> keys{"level", "seed", "result", "actions", "frames", "simSeconds", "wallMs"};
    for (int i = 0; i < 3; ++i) {
        std::vector<std::string> have;
        for (auto& [k, v] : got[i].items()) have.push_back(k);
        EXPECT_EQ(have, keys);
        EXPECT_EQ(got[i]["level"], 3);
        EXPECT_EQ(got[i]["seed"], 10 + i);
    }
    EXPECT_EQ(got[0]["result"], "Success");
    // Two kills at 13 frames each after the one-frame first settle: 1 + 2 * 13 = 27.
    EXPECT_EQ(got[0]["frames"], 27);
    EXPECT_NEAR(got[0]["simSeconds"].get<double>(), 27 / 60.0, 0.0006);
    EXPECT_EQ(got[1]["result"], "Stuck");
    EXPECT_EQ(got[3]["games"], 3);
    EXPECT_EQ(got[3]["Success"], 2);
    EXPECT_EQ(got[3]["Stuck"], 1);
    // The summary must print outcomes that did not occur: a missing key would read as null, which
    // does not equal 0.
    EXPECT_EQ(got[3]["Fail"], 0);
    EXPECT_NE(err.str().find("level 3, seed 11: Stuck: the table did not settle"), std::string::npos) << err.str();
}

TEST(PlayGameTest, ExitCodesForAllWonTooFewWinsAndBadInput) {
    FakeGame game;
    game.setUp = [](FakeSession& s, unsigned) { monsterLevel(s, 1); };
    PlayOptions options;
    options.level = 1;
    options.games = 2;
    std::ostringstream out, err;
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 0);
    // Both games are won, but a demand for 3 wins out of 2 games cannot be met, so the code
    // changes from 0 to 1.
    options.minSuccess = 3;
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 1);
    EXPECT_NE(err.str().find("was won 2 times of 2, fewer than the 3 asked for"), std::string::npos);
    options.minSuccess = 0;

    // Emptied here so that the last check shows that none of the three refused runs printed
    // anything to out. Each of them has one bad option, and the one before is put right first.
    out.str("");
    options.level = 99;
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 2);
    options.level = 1;
    options.resources = "bad";
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 2);
    options.resources = "res";
    options.bot = "clever";
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 2);
    EXPECT_TRUE(out.str().empty());
}

TEST(PlayGameTest, AGameThatThrowsIsReportedAsACrash) {
    FakeGame game;
    game.setUp = [](FakeSession& s, unsigned) {
        monsterLevel(s, 2);
        // The return type is spelled out because a body that only throws would be deduced as void
        // and would not fit the callback's signature.
        s.onDrag = [](SlotName, SlotName) -> StepOutcome { throw std::runtime_error("freed card"); };
    };
    PlayOptions options;
    options.level = 1;
    std::ostringstream out, err;
    // The exception must not leave run: the game gets its own line, the summary still follows, and
    // the message goes to err.
    EXPECT_EQ(PlayCommand::run(options, game, out, err), 1);
    auto got = lines(out.str());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0]["result"], "Crash");
    EXPECT_EQ(got[1]["Crash"], 1);
    EXPECT_NE(err.str().find("Crash: freed card"), std::string::npos);
}
