/*
 * Feeds JSON scenario scripts as text to the parser and checks either the steps that come out or
 * the error that is raised. Accepted scripts are read back field by field: the header values, then
 * the steps in the order written, with their optional expectations. Refused scripts go through a
 * table that pairs a faulty script with a fragment of its message, caught by a small helper. The
 * path handed to the parser matters twice, because relative resource folders resolve against its
 * folder and error messages start with it. Apart from one load of a path that does not exist, the
 * tests hold their scripts in memory.
 */
#include "tools/ScenarioScript.h"
#include "tools/SimInputError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuillFrameWork::SlotName;
using QuillTools::ScenarioScript;
using QuillTools::ScenarioStep;
using QuillTools::SimInputError;

namespace {

// Turns the parser's exception into its message, so that the table test can search it as plain
// text. Only SimInputError is caught; an unrelated exception passes through and fails the calling
// test instead of being compared.
std::string errorOf(const std::string& text) {
    try {
        ScenarioScript::parse(text, "/scripts/s.json");
    } catch (const SimInputError& e) {
        return e.what();
    }
    return "";
}

} // namespace

TEST(RunScriptTest, ReadsEveryStepKindWithItsExpectation) {
    ScenarioScript s = ScenarioScript::parse(R"({"resources": "fixtures/set", "seed": 7, "level": 2, "comment": "x",
        "steps": [{"settle": true}, {"frames": 30}, {"drag": "handL_empty", "onto": "room2"},
                  {"choose": 2}, {"click": "talk"}, {"click": "mask"},
                  {"dump": true, "expect": {"battleResult": "None", "order": 5, "popup": null, "talking": false,
                                            "state": "Deal", "slots": {"heart": {"point": 8, "type": "Player"}, "room1": null}}},
                  {"key": "escape"}, {"key": "No"}, {"key": "Yes", "expect": {"windows": ["FightUI", "SystemUI"]}}]})",
                                             "/scripts/s.json");
    // A relative folder is taken from where the script lies: "/scripts/s.json" with "fixtures/set"
    // gives "/scripts/fixtures/set".
    EXPECT_EQ(s.resources, "/scripts/fixtures/set");
    EXPECT_EQ(s.seed, 7u);
    EXPECT_EQ(s.level, 2);
    // ASSERT rather than EXPECT, since the lines below index up to steps[9] and would read past
    // the end of a shorter list.
    ASSERT_EQ(s.steps.size(), 10u);
    EXPECT_EQ(s.steps[0].kind, ScenarioStep::Kind::Settle);
    EXPECT_EQ(s.steps[1].frames, 30);
    EXPECT_EQ(s.steps[2].from, SlotName::handL_empty);
    EXPECT_EQ(s.steps[2].onto, SlotName::room2);
    EXPECT_EQ(s.steps[3].button, 2);
    EXPECT_EQ(s.steps[4].click, ScenarioStep::ClickTarget::Talk);
    EXPECT_EQ(s.steps[5].click, ScenarioStep::ClickTarget::Mask);
    const auto& e = s.steps[6].expect;
    EXPECT_EQ(e.order, 5);
    // A JSON null for the popup is not the same as leaving the key out: it becomes the text
    // "none", an expectation that no popup is up.
    EXPECT_EQ(e.popup, "none");
    EXPECT_EQ(e.slots.at(SlotName::heart).point, 8);
    EXPECT_EQ(e.slots.at(SlotName::heart).type, "Player");
    // Null for a slot likewise becomes a demand, that the slot be empty, while "heart" above lists
    // the values to compare.
    EXPECT_TRUE(e.slots.at(SlotName::room1).expectEmpty);
    // A step written without "expect" still has the member, which then reports itself empty.
    EXPECT_TRUE(s.steps[0].expect.empty());
    // Keys by their name in any case; a named button by its first key.
    EXPECT_EQ(s.steps[7].kind, ScenarioStep::Kind::Key);
    EXPECT_EQ(s.steps[7].key, QuillHost::KeyCode::Escape);
    EXPECT_EQ(s.steps[8].key, QuillHost::KeyCode::Escape);
    EXPECT_EQ(s.steps[9].key, QuillHost::KeyCode::Return);
    EXPECT_EQ(s.steps[9].expect.windows, (std::vector<std::string>{"FightUI", "SystemUI"}));
}

// The script's own folder "/a" must not be put before a path that is already absolute. A missing
// "resources" key is no error either; the field stays unset, so the caller can tell it from a
// given folder.
TEST(RunScriptTest, AnAbsoluteResourceFolderStaysAndNoneMeansTheDefault) {
    EXPECT_EQ(ScenarioScript::parse(R"({"resources":"/res","seed":1,"level":1,"steps":[]})", "/a/s.json").resources, "/res");
    EXPECT_FALSE(ScenarioScript::parse(R"({"seed":1,"level":1,"steps":[]})", "/a/s.json").resources);
}

TEST(RunScriptTest, EveryMistakeIsNamedWithItsPlace) {
    struct Case {
        const char* script;
        // Only a fragment of the expected message, so wording around it may change without
        // breaking the row.
        const char* message;
    };
    // Steps are counted from 1 in messages: the bad "hold" in the second entry is reported as step
    // 2. Which keys are allowed depends on the kind of step, so "button" is refused beside "dump"
    // though a window click requires it. The row with "step" both has an unknown key and lacks
    // "steps"; the unknown key must be named, as it points at the typing slip.
    const Case cases[] = {
        {R"({"seed": 1, "level": 1, "steps": [)", "/scripts/s.json: not valid JSON at line 1, column"},
        {R"({"seed": 1e508, "level": 1, "steps": []})", "not valid JSON: number overflow parsing '1e508'"},
        {R"([1, 2])", "a script is a JSON object"},
        {R"({"level": 1, "steps": []})", "\"seed\" is missing"},
        {R"({"seed": 1, "level": 1})", "\"steps\" is missing"},
        {R"({"seed": -1, "level": 1, "steps": []})", "\"seed\" must be between 0 and 4294967295, not -1"},
        {R"({"seed": 1, "level": "one", "steps": []})", "\"level\" must be a whole number, not \"one\""},
        {R"({"seed": 1, "level": 1, "step": []})", "unknown key \"step\""},
        {R"({"seed": 1, "level": 1, "steps": {}})", "\"steps\" must be a list of steps"},
        {R"({"seed": 1, "level": 1, "steps": [{"settle": true}, {"hold": 3}]})", "step 2: a step needs one of"},
        {R"({"seed": 1, "level": 1, "steps": [{"wait": 3}]})", "\"wait\" must be a text"},
        {R"({"seed": 1, "level": 1, "steps": [{"wait": "Menu"}]})", "\"Menu\" is neither \"mask\", \"talk\" nor a window"},
        {R"({"seed": 1, "level": 1, "steps": [{"click": "StartUI"}]})", "a click on a window needs \"button\""},
        {R"({"seed": 1, "level": 1, "steps": [{"click": "StartUI", "button": 100}]})", "\"button\" must be between 0 and 99"},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "button": 1}]})", "unknown key \"button\""},
        {R"({"seed": 1, "level": 1, "unlocked": 3, "steps": []})", "\"unlocked\" needs \"fromStart\": true"},
        {R"({"seed": 1, "steps": []})", "\"level\" is missing"},
        {R"({"seed": 1, "level": 1, "steps": [{"settle": true, "dump": true}]})", "step 1: a step does one thing"},
        {R"({"seed": 1, "level": 1, "steps": [{"settle": false}]})", "step 1 (\"settle\"): \"settle\" must be true"},
        {R"({"seed": 1, "level": 1, "steps": [{"frames": 0}]})", "\"frames\" must be between 1 and"},
        {R"({"seed": 1, "level": 1, "steps": [{"drag": "hand", "onto": "room1"}]})", "there is no slot \"hand\" (slots: handL_empty, handR_empty,"},
        {R"({"seed": 1, "level": 1, "steps": [{"drag": "heart"}]})", "a drag needs \"onto\""},
        {R"({"seed": 1, "level": 1, "steps": [{"drag": "heart", "onto": "heart"}]})", "cannot be dropped on its own slot"},
        {R"({"seed": 1, "level": 1, "steps": [{"drag": "heart", "onto": "none"}]})", "there is no slot \"none\""},
        {R"({"seed": 1, "level": 1, "steps": [{"choose": 5}]})", "\"choose\" must be between 1 and 4"},
        {R"({"seed": 1, "level": 1, "steps": [{"key": "Esc"}]})", "\"key\": there is no key or button \"Esc\""},
        {R"({"seed": 1, "level": 1, "steps": [{"key": "Vertical"}]})", "there is no key or button \"Vertical\""},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "expect": {"windows": "FightUI"}}]})", "\"windows\" must be a list"},
        {R"({"seed": 1, "level": 1, "steps": [{"click": "button"}]})", "\"button\" is neither \"mask\", \"talk\" nor a window"},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "onto": "room1"}]})", "step 1 (\"dump\"): unknown key \"onto\""},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "expect": {"result": "Success"}}]})", "\"expect\": unknown key \"result\""},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "expect": {"battleResult": "Won"}}]})", "is None, Fail or Success"},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "expect": {"slots": {"heart": {"hp": 3}}}}]})", "\"slots\": \"heart\": unknown key \"hp\""},
        {R"({"seed": 1, "level": 1, "steps": [{"dump": true, "expect": {"slots": {"hart": null}}}]})", "there is no slot \"hart\""},
    };
    // Forty thousand open brackets go far past the limit of 64 levels, and the parser must answer
    // with an ordinary input error instead of recursing until the stack runs out.
    const std::string deep = R"({"seed": 1, "level": 1, "steps": )" + std::string(40000, '[') + "]}";
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Case keeps bare pointers, so the string built above has to outlive this list; a temporary
    // here would leave the row dangling.
    all.push_back({deep.c_str(), "not readable: nested deeper than 64 levels"});
    for (const Case& c : all) {
        std::string error = errorOf(c.script);
        // The script is cut to 80 characters in the failure output, or the deeply nested row would
        // print all its brackets.
        EXPECT_NE(error.find(c.message), std::string::npos) << std::string(c.script).substr(0, 80) << "\n  gave: " << error;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // "starts with" test: the file name has to lead the message, not merely occur in it.
        EXPECT_EQ(error.rfind("/scripts/s.json: ", 0), 0u) << error;
    }
}

// A file that cannot be opened raises the same type as bad content, so callers need one handler
// for both.
TEST(RunScriptTest, AMissingFileIsAnInputError) {
    EXPECT_THROW(ScenarioScript::load("/no/such/script.json"), SimInputError);
}

TEST(RunScriptTest, AScriptFromTheStartScreenClicksAndWaitsForWindows) {
    ScenarioScript s = ScenarioScript::parse(R"({"fromStart": true, "unlocked": 6, "seed": 1,
        "steps": [{"wait": "StartUI", "expect": {"window": "StartUI"}}, {"click": "ChoiceLevelUI", "button": 3},
                  {"click": "ComeSoonUI", "button": 0}, {"wait": "FightUI"}]})",
                                             "/scripts/s.json");
    EXPECT_TRUE(s.fromStart);
    EXPECT_EQ(s.unlocked, 6);
    // With "fromStart" the level may be left out and stays 0, because it is chosen by clicks later
    // on. Without "fromStart" the same omission is an error, as the table above shows.
    EXPECT_EQ(s.level, 0);
    ASSERT_EQ(s.steps.size(), 4u);
    EXPECT_EQ(s.steps[0].kind, ScenarioStep::Kind::Wait);
    EXPECT_EQ(s.steps[0].window, QuillFrameWork::EnumUIType::StartUI);
    // The expectation keeps the window as text, while the step's own window is already converted
    // to its enum value.
    EXPECT_EQ(s.steps[0].expect.window, "StartUI");
    // A window name sets two fields, the general target Window and the particular window; "mask"
    // and "talk" have targets of their own.
    EXPECT_EQ(s.steps[1].click, ScenarioStep::ClickTarget::Window);
    EXPECT_EQ(s.steps[1].window, QuillFrameWork::EnumUIType::ChoiceLevelUI);
    EXPECT_EQ(s.steps[1].button, 3);
    // Button 0 is a valid choice, the low end of the range 0 to 99, and must not be taken for a
    // missing "button".
    EXPECT_EQ(s.steps[2].button, 0);
    EXPECT_EQ(s.steps[3].window, QuillFrameWork::EnumUIType::FightUI);
}
