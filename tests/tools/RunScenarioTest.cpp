/*
 * Runs scenario scripts against the toy session and checks the JSON line of each step, the rule
 * for when a table counts as settled, and the exit codes. A script is parsed, its steps act on the
 * session, and a move is followed by a settle before its line is printed, so the line shows the
 * table at rest. Settler steps frames until the facts and an unchanged table agree, or the time
 * limit passes. The last test goes through RunCommand, with FakeGame recording the folders and
 * seeds it is given.
 */
#include "RunFakeSession.h"

#include "tools/RunCommand.h"
#include "tools/ScenarioRunner.h"
#include "tools/Settler.h"
#include "tools/TableStateJson.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace RunTest;
using json = nlohmann::json;

namespace {

// Parses and runs a script and returns the printed lines as JSON, one value per step that ran.
// This json type sorts its keys, so the order of the printed keys is not visible here; the step
// line test compares raw text for that.
std::vector<json> runLines(const std::string& scriptText, FakeSession& session, int& exitCode) {
    ScenarioScript script = ScenarioScript::parse(scriptText, "/s.json");
    std::ostringstream out;
    exitCode = ScenarioRunner::run(script, session, out);
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

} // namespace

TEST(RunScenarioTest, TheStepLineHoldsTheWholeTableInAFixedForm) {
    TableState table;
    table.battleResult = "None";
    table.order = 7;
    table.state = "Deal";
    table.popup = PopupState{"PopupUI_ChoiceCard", {2001, 3002}};
    table.windows = {"FightUI", "PopupUI_ChoiceCard"};
    // The heart is given a maximum of 10 apart from its 9 points. The monster gets none, so card()
    // uses its 4 points, which is why its line reads "maxPoint":4.
    CardState heart = card(1, "Player", 9, 10);
    heart.skills = {{301, 2}};
    table.slots[SlotName::heart] = heart;
    table.slots[SlotName::room1] = card(1101, "Monster", 4);
    EXPECT_EQ(TableStateJson::stepLine(3, "drag", StepOutcome::failure("the drop was refused"), table, 120),
              R"({"step":3,"action":"drag","ok":false,"error":"the drop was refused","battleResult":"None","order":7,)"
              R"("state":"Deal","popup":{"kind":"PopupUI_ChoiceCard","cards":[2001,3002]},"talking":false,)"
              R"("windows":["FightUI","PopupUI_ChoiceCard"],"frame":120,)"
              R"("slots":{"heart":{"id":1,"type":"Player","point":9,"maxPoint":10,"life":1,"defence":0,"round":0,)"
              R"("state":"Stay","skills":[{"id":301,"value":2}]},"room1":{"id":1101,"type":"Monster","point":4,)"
              R"("maxPoint":4,"life":1,"defence":0,"round":0,"state":"Stay","skills":[]}}})");
    table.popup.reset();
    // battleResult comes straight after ok, so a step that worked carries no error key.
    EXPECT_NE(TableStateJson::stepLine(1, "dump", StepOutcome::success(), table, 0).find(R"("ok":true,"battleResult")"),
              std::string::npos);
}

TEST(RunScenarioTest, SettleFactsFollowTheRule) {
    struct Case {
        const char* name;
        std::function<void(SettleFacts&)> change;
        bool settled;
    };
    // Each case starts from default facts plus playerMayAct, which already count as settled, and
    // changes what its name says. The first five refusals each break one condition. The last two
    // cases show that a waiting window or a battle result settles the table even though other
    // conditions are broken.
    const Case cases[] = {
        {"the player may act on a quiet table", [](SettleFacts&) {}, true},
        {"the lock is held", [](SettleFacts& f) { f.tableLockOpen = false; }, false},
        {"an action is queued", [](SettleFacts& f) { f.actQueueEmpty = false; }, false},
        {"exclusive work is queued", [](SettleFacts& f) { f.workQueueEmpty = false; }, false},
        {"the dealer deals", [](SettleFacts& f) { f.dealerReady = false; }, false},
        {"a card still comes in", [](SettleFacts& f) { f.cardsAtRest = false; }, false},
        {"nothing to do", [](SettleFacts& f) { f.playerMayAct = false; }, false},
        {"a window waits, whatever it holds",
         [](SettleFacts& f) {
             f.playerMayAct = false;
             f.tableLockOpen = false;
             f.workQueueEmpty = false;
             f.answerAwaited = true;
         },
         true},
        {"the battle has a result",
         [](SettleFacts& f) {
             f.playerMayAct = false;
             f.dealerReady = false;
             f.hasResult = true;
         },
         true},
    };
    for (const Case& c : cases) {
        SettleFacts facts;
        facts.playerMayAct = true;
        c.change(facts);
        EXPECT_EQ(facts.settled(), c.settled) << c.name;
        // An unsettled table must give a reason, because that text ends up in the error the user
        // reads.
        if (!c.settled) {
            EXPECT_NE(facts.whyNotSettled(), "settled") << c.name;
        }
    }
    // The holders of the lock are named in the reason, joined by commas, so that a hang can be
    // traced to them.
    SettleFacts held;
    held.tableLockOpen = false;
    held.lockKeys = {"DealCardObject", "hurtHeart"};
    EXPECT_NE(held.whyNotSettled().find("held by DealCardObject, hurtHeart"), std::string::npos);
}

// A settle runs at least one frame and ends only after a frame in which the
// table did not change by itself: a state that looks at rest but moves on in
// the next frame is not settled yet.
TEST(RunScenarioTest, SettleEndsAfterAFrameInWhichNothingChangedByItself) {
    FakeSession session;
    SettleResult atRest = Settler::settle(session);
    EXPECT_TRUE(atRest.settled);
    EXPECT_EQ(atRest.framesRun, 1);

    // The session raises order in frames 1 to 3 although its facts say it is at rest. Frame 4 is
    // the first that leaves the table unchanged, so the settle ends there.
    session.selfChanges = 3;
    SettleResult movedOn = Settler::settle(session);
    EXPECT_TRUE(movedOn.settled);
    EXPECT_EQ(movedOn.framesRun, 4) << "three frames of change, then one without";
    EXPECT_EQ(session.table.order, 3);

    session.selfChanges = -1;
    // The second argument is a limit in simulated seconds; here it keeps the endless case short.
    SettleResult never = Settler::settle(session, 2.0);
    EXPECT_FALSE(never.settled);
    EXPECT_NE(never.why.find("kept changing by itself"), std::string::npos) << never.why;

    // A result ends it at once, however the table goes on.
    session.atRest.hasResult = true;
    // selfChanges is still -1, so the table changes in this frame too, and only the result can end
    // the settle after one frame.
    EXPECT_EQ(Settler::settle(session).framesRun, 1);
}

TEST(RunScenarioTest, MovesSettleAfterwardsAndEachStepPrintsOneLine) {
    FakeSession session;
    session.table.slots[SlotName::heart] = card(1, "Player", 10);
    // The callback changes the session's own table, so the new value shows in the drag's line and
    // in the later dump's expectation.
    session.onDrag = [&](SlotName, SlotName) {
        session.table.slots[SlotName::heart].point = 8;
        return StepOutcome::success();
    };
    int exitCode = -1;
    auto lines = runLines(R"({"seed":1,"level":1,"steps":[{"settle":true},{"drag":"heart","onto":"room1"},
        {"frames":5},{"choose":2},{"click":"mask"},{"dump":true,"expect":{"slots":{"heart":{"point":8}}}}]})",
                          session, exitCode);
    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[1]["action"], "drag");
    EXPECT_EQ(lines[1]["slots"]["heart"]["point"], 8);
    // The first settle's one frame, the drag's own frames, then the busy
    // table settled.
    EXPECT_EQ(lines[1]["frame"], 1 + 3 + 10);
    // A frames step adds just its own count: 14 + 5 = 19.
    EXPECT_EQ(lines[2]["frame"], 19);
    // Only steps that reach the session as moves are recorded; settle, frames and dump leave no
    // entry.
    EXPECT_EQ(session.moves, (std::vector<std::string>{"drag heart room1", "choose 2", "click mask"}));
    for (auto& line : lines) EXPECT_TRUE(line["ok"].get<bool>()) << line;
}

TEST(RunScenarioTest, ARefusedMoveOrAWrongExpectationFailsItsStepAndTheRunGoesOn) {
    FakeSession session;
    session.table.slots[SlotName::heart] = card(1, "Player", 10);
    session.onDrag = [](SlotName, SlotName) { return StepOutcome::failure("slot room1 holds no card"); };
    int exitCode = -1;
    auto lines = runLines(R"({"seed":1,"level":1,"steps":[{"drag":"heart","onto":"room1"},
        {"dump":true,"expect":{"order":3,"slots":{"heart":{"point":7},"room2":{"id":5}}}},{"dump":true}]})",
                          session, exitCode);
    EXPECT_EQ(exitCode, 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_FALSE(lines[0]["ok"].get<bool>());
    EXPECT_EQ(lines[0]["error"], "slot room1 holds no card");
    // A failed expectation lists its mismatches together, not just the first. For room2 the
    // missing card is reported, as there is no id to compare.
    EXPECT_EQ(lines[1]["error"], "not as expected: order is 0, expected 3; heart point is 10, expected 7; room2 holds no card");
    EXPECT_TRUE(lines[2]["ok"].get<bool>());
}

TEST(RunScenarioTest, ATableThatNeverSettlesFailsAfter600SimulatedSecondsAndEndsTheRun) {
    FakeSession session;
    // Set directly, with no move before it, so the frame count below is the time limit alone: 600
    // * 60 = 36000.
    session.busy = -1;
    int exitCode = -1;
    auto lines = runLines(R"({"seed":1,"level":1,"steps":[{"settle":true},{"dump":true}]})", session, exitCode);
    EXPECT_EQ(exitCode, 1);
    // Unlike a refused move, a settle that times out stops the script: the dump after it prints no
    // line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["frame"], 600 * 60);
    EXPECT_EQ(lines[0]["error"], "the table did not settle within 600 simulated seconds: the table lock is held by "
                                 "CardActionMonsterCardObject7");
}

TEST(RunScenarioTest, ABadScriptOrFolderExitsWith2AndSaysWhy) {
    FakeGame game;
    std::ostringstream out, err;
    EXPECT_EQ(RunCommand::run("/no/such.json", "res", game, out, err), 2);
    EXPECT_NE(err.str().find("quill-sim run: /no/such.json: there is no such script file"), std::string::npos);

    auto dir = std::filesystem::temp_directory_path() / "quill-run-command-test";
    std::filesystem::create_directories(dir);
    // Writes a script into the test's folder and returns its full path. The stream is a temporary,
    // so the file is closed before the command opens it.
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    };
    // err collects text over several runs, so it is emptied before each one; otherwise an earlier
    // message could satisfy a later check.
    err.str("");
    EXPECT_EQ(RunCommand::run(write("bad.json", R"({"resources":"/x","seed":1,"level":1,"steps":[{"dump":1}]})"), "res",
                              game, out, err),
              2);
    EXPECT_NE(err.str().find("step 1 (\"dump\"): \"dump\" must be true or false, not 1"), std::string::npos) << err.str();
    err.str("");
    // The script itself is well formed; the refusal comes from FakeGame, which throws for level
    // 99, and the command turns that into exit code 2.
    EXPECT_EQ(RunCommand::run(write("level.json", R"({"seed":1,"level":99,"steps":[]})"), "res", game, out, err), 2);
    EXPECT_NE(err.str().find("level 99 has no desk events"), std::string::npos);
    err.str("");
    // This script names no resources, so the folder passed to the command is used, and FakeGame
    // refuses "bad".
    EXPECT_EQ(RunCommand::run(write("folder.json", R"({"seed":1,"level":1,"steps":[]})"), "bad", game, out, err), 2);
    EXPECT_NE(err.str().find("there is no resource folder bad"), std::string::npos);
    EXPECT_TRUE(out.str().empty());

    // The script's own resources entry wins over the "res" argument. The relative "set" is taken
    // from the script's folder, while the absolute "/t" is passed on as it is.
    EXPECT_EQ(RunCommand::run(write("good.json", R"({"resources":"set","tables":"/t","seed":4,"level":1,"steps":[{"dump":true}]})"),
                              "res", game, out, err),
              0);
    EXPECT_EQ(game.preparedWith, (dir / "set").string());
    EXPECT_EQ(game.tablesWith, "/t");
    // The same game object served the refused runs as well, so a single seed here also shows that
    // none of them started a session.
    EXPECT_EQ(game.seedsStarted, std::vector<unsigned>{4});
    std::filesystem::remove_all(dir);
}
