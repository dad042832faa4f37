// A replay file is read back as it was written, and a file that is not a
// replay is refused with its fault named.
#include "battle_screen/BattleReplay.h"

#include <gtest/gtest.h>

#include <string>

using QuillFrameWork::SlotName;

namespace {

// Builds the replay that the round trip and the comparison of ends start from. It has both kinds
// of move, and its choices 1 and 4 are the lowest and highest buttons a replay may name.
BattleReplay sample() {
    BattleReplay replay;
    replay.level = 102;
    // The largest unsigned 32-bit number, which would not survive being read through a signed
    // 32-bit integer.
    replay.seed = 4294967295u;
    replay.moves = {ReplayMove::drag(SlotName::handL_empty, SlotName::room2), ReplayMove::choose(1),
                    ReplayMove::drag(SlotName::mouth, SlotName::room31), ReplayMove::choose(4)};
    ReplayEnd end;
    end.result = BattleResult::Fail;
    end.order = 17;
    // The values are card id, point, greatest point, life and defence, so this is card 1 at point
    // 0/10 with life 1 and defence 2.
    end.cards[SlotName::heart] = ReplayCard{1, 0, 10, 1, 2};
    end.cards[SlotName::room1] = ReplayCard{2001, 3, 5, 1, 0};
    replay.end = end;
    return replay;
}

TEST(BattleReplayTest, WhatIsWrittenReadsBackTheSame) {
    // The end is optional. Without it, the replay read back must have no end either, rather than
    // an empty one.
    for (bool withEnd : {true, false}) {
        BattleReplay written = sample();
        if (!withEnd) written.end.reset();
        std::string error;
        auto read = BattleReplay::fromJson(written.toJson(), error);
        // Stops here on a refused file, because the lines below look inside the result.
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(read->level, written.level);
        EXPECT_EQ(read->seed, written.seed);
        EXPECT_EQ(read->moves, written.moves);
        EXPECT_EQ(read->end, written.end);
    }
}

TEST(BattleReplayTest, AFileThatIsNoReplayIsRefusedWithItsFault) {
    // A valid list of moves for the case with the wrong result, so that its end is the one fault
    // to be found.
    const std::string moves = R"("moves": [{"drag": ["handL", "room2"]}])";
    // Each text is paired with a part of the message it must give. The last one, a hundred nested
    // arrays, has matching brackets and still must be refused as not readable, unlike the short
    // array in the first case.
    struct Case {
        std::string text;
        std::string fault;
    } cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"replay": 2, "level": 1, "seed": 1, "moves": []})", "format 2"},
        {R"({"replay": 1, "seed": 1, "moves": []})", "no whole number \"level\""},
        {R"({"replay": 1, "level": 1, "seed": -4, "moves": []})", "no seed"},
        {R"({"replay": 1, "level": 1, "seed": 1})", "no list of \"moves\""},
        {R"({"replay": 1, "level": 1, "seed": 1, "moves": [{"drag": ["handL", "kitchen"]}]})",
         "move 1: there is no slot \"kitchen\""},
        {R"({"replay": 1, "level": 1, "seed": 1, "moves": [{"drag": ["handL"]}]})", "not [from, onto]"},
        {R"({"replay": 1, "level": 1, "seed": 1, "moves": [{"choose": 7}]})", "buttons 1 to 4, not 7"},
        {R"({"replay": 1, "level": 1, "seed": 1, "moves": [{"wait": 3}]})", "neither \"drag\" nor \"choose\""},
        {R"({"replay": 1, "level": 1, "seed": 1, )" + moves + R"(, "end": {"result": "Won", "order": 3}})",
         "\"end\" has no result"},
        {std::string(100, '[') + std::string(100, ']'), "not readable"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(BattleReplay::fromJson(c.text, error)) << c.text;
        // Looks for the fault as a part of the message, so the wording around it may change
        // without breaking the test.
        EXPECT_NE(error.find(c.fault), std::string::npos) << c.text << "\n gave: " << error;
    }
}

TEST(BattleReplayTest, TheFirstDifferenceOfTwoEndsIsNamed) {
    const ReplayEnd recorded = *sample().end;
    struct Case {
        // A plain function pointer is enough because the lambdas capture nothing; each one alters
        // a copy of the recorded end.
        void (*change)(ReplayEnd&);
        std::string said;
    } cases[] = {
        {[](ReplayEnd&) {}, ""},
        {[](ReplayEnd& e) { e.result = BattleResult::Success; }, "the result is Success, not Fail"},
        {[](ReplayEnd& e) { e.order = 18; }, "desk event 18, not 17"},
        {[](ReplayEnd& e) { e.cards[SlotName::heart].life = 3; }, "heart holds card 1 (point 0/10, life 3, defence 2)"},
        {[](ReplayEnd& e) { e.cards.erase(SlotName::room1); }, "room1 is empty, not card 2001"},
        {[](ReplayEnd& e) { e.cards[SlotName::room3] = ReplayCard{7, 1, 1, 1, 0}; }, "room3 holds card 7"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so one case's change does not show up in the next.
        ReplayEnd replayed = recorded;
        c.change(replayed);
        // The end asked is the replayed one, so its value is named first and the recorded one
        // after "not", as in "desk event 18, not 17".
        std::string said = replayed.differenceFrom(recorded);
        // An empty expectation needs its own comparison: searching for an empty string succeeds in
        // any text and would hide a false difference.
        if (c.said.empty()) EXPECT_EQ(said, "");
        else EXPECT_NE(said.find(c.said), std::string::npos) << said;
    }
}

} // namespace
