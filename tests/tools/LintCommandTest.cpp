/*
 * Runs the lint command on whole resource folders and compares its report with the exact text,
 * place and exit code expected. Lines have the form path:line:column: error or note, and the path
 * begins with the root that was passed in, so expectations are built from that same root. Fixed
 * fixtures cover a good and a bad set, an empty folder covers missing tables, and the shipped
 * resources must give no errors. For single faults, a temporary copy of the good set is broken in
 * one place, linted and removed again.
 */
#include "tools/LintCommand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

using QuillTools::LintCommand;

namespace {

// What one run gave back: the exit code, and the report split into lines without their line ends.
struct LintRun {
    int exitCode = 0;
    std::vector<std::string> lines;
};

// The summary goes to a stream of its own that is dropped here, so lines holds nothing but the
// report and can be compared as a whole.
LintRun lint(const std::string& root) {
    std::ostringstream out;
    std::ostringstream summary;
    LintRun run;
    run.exitCode = LintCommand::run(root, out, summary);
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) run.lines.push_back(line);
    return run;
}

// QUILL_TEST_FIXTURES has to be defined by the build as a string.
std::string fixture(const std::string& name) { return std::string(QUILL_TEST_FIXTURES) + "/data/" + name; }

} // namespace

// The whole report is compared, so one extra note would fail this too. The exit code of 0 next to
// a printed note shows that notes alone do not make a run fail.
TEST(LintCommandTest, AGoodSetIsCleanAndNotesDoNotFailIt) {
    LintRun run = lint(fixture("good"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.lines, std::vector<std::string>{fixture("good") +
                                                  "/Data/Parm/ConfigInit.tsv:1:8: note: column \"comment\" is not read "
                                                  "by the game; it is ignored"});
}

// The comparison is of complete vectors, so order counts as well as wording: table by table, and
// within a table by line, then column. A row added to the bad set shifts the line numbers of the
// rows below it, and the list has to follow.
TEST(LintCommandTest, ReportsEveryProblemOfEveryTableWithItsPlace) {
    const std::string p = fixture("bad") + "/Data/Parm/";
    const std::string t = fixture("bad") + "/Data/Text/";
    const std::vector<std::string> expected = {
        p + "DeskParm.tsv:4:4: error: row has 4 cells, the header has 16",
        p + "DeskParm.tsv:4:8: note: column cards_progress: the step has no enemy cards, so it deals nothing (its loop cards included)",
        p + "DeskParm.tsv:5:1: error: row id 12 appears again (first at line 4); this row is dropped",
        p + "DeskParm.tsv:7:3: error: column orderId: level 1: orderId 5 follows a gap (there is no orderId 4); the level ends after step 3 and never plays the steps after the gap",
        p + "DeskParm.tsv:7:12: error: column postProcess: screen effect 7 does not exist",
        p + "DeskParm.tsv:8:6: error: column eventValue2: boss group 1 has no stage 9",
        p + "DeskParm.tsv:9:6: error: column eventValue2: boss group 1 has no stage 2 (-1 ends the boss)",
        p + "DeskParm.tsv:10:4: error: column eventType: eventType \"BlackMaskTxt\" is not a step kind; it would be played as Deal",
        p + "CardParm.tsv:1:1: error: default card 6001 does not exist; the body is refilled with it",
        p + "CardParm.tsv:6:5: error: column cardType: cell \"abc\" is not an integer",
        p + "CardParm.tsv:7:16: error: column cardSkillID_1_init: skill 77 does not exist",
        p + "CardParm.tsv:8:22: error: column lootGroupID: loot group 9 does not exist",
        p + "CardParm.tsv:11:15: error: column talkingEventID: dialogue 11 has no lines",
        p + "CardParm.tsv:12:2: error: column cardNameId: text 9999 is missing in ch/UIText and en/UIText",
        p + "CardEventParm.tsv:3:3: error: column lightStateColor: cell \"orange\" is not a colour (#RRGGBB or #RRGGBBAA)",
        p + "CardEventParm.tsv:6:1: error: row id 12 is not a CardEventType (0 to 10)",
        p + "CardSkillParm.tsv:1:1: error: there is no column \"eftView\"; the game reads it (a misspelt name?)",
        p + "CardSkillParm.tsv:1:16: note: column \"eftViews\" is not read by the game; it is ignored",
        p + "CardSkillParm.tsv:2:10: error: column eftType: eftType 45 has no skill class (CardSkillObject45)",
        p + "CardSkillParm.tsv:3:3: error: column skillContentStrId: text 3004 is missing in en/UIText",
        p + "CardSkillParm.tsv:3:4: error: column conditionType: conditionType 20 has no condition class (CardConditionObject20)",
        p + "CardSkillParm.tsv:3:15: error: column costType: cell \"LoseLives\" is not a CostType (None, LoseLife, LoseSkill, or its number)",
        p + "TalkingParm.tsv:3:3: error: column orderID: dialogue 10: orderID 3 follows a gap (there is no orderID 2); the dialogue ends after line 1 and never shows the lines after the gap",
        p + "SightParm.tsv:4:3: error: column thisStateID: row id 2003 is scene 2, state 3, but thisStateID is 4",
        p + "PostProcessParm.tsv:1:1: error: there is no row 3; the game starts it when the heart is hurt",
        p + "PostProcessParm.tsv:2:3: error: column para: cell \"{delay:1}\" is not valid JSON",
        p + "LootParm.tsv:3:4: error: column items: card 888 does not exist",
        p + "LootParm.tsv:4:3: error: column randMark: randMark \"D\" holds no mark (A, B, C or alternate); the offer is never made",
        p + "BossParm.tsv:2:3: error: column cardId: card 4444 does not exist",
        p + "BossParm.tsv:3:4: error: column stage: boss group 1 has stage 1 already (row 1); this phase is dropped",
        t + "ch/UIText.tsv:41:1: error: text 3004 is missing in en/UIText",
        t + "en/UIText.tsv:52:1: error: text id \"x\" is not an integer",
    };
    LintRun run = lint(fixture("bad"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.lines, expected);
}

TEST(LintCommandTest, MissingTablesAreEachReported) {
    namespace fs = std::filesystem;
    // mkdtemp overwrites the six X in place with a unique ending and creates the folder, so the
    // string must be writable and afterwards holds the real name.
    std::string folder = (fs::temp_directory_path() / "quill-lint-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    LintRun run = lint(folder);
    // Removed before the assertions, because a failing ASSERT leaves the test at once and would
    // leave the folder behind. The report is already held in run.
    fs::remove_all(folder);
    EXPECT_EQ(run.exitCode, 1);
    // Must be an ASSERT: the lines below index up to 11, the last of the twelve.
    ASSERT_EQ(run.lines.size(), 12u);
    EXPECT_EQ(run.lines[2], folder + "/Data/Parm/CardParm.tsv:1:1: error: the table is missing; the game cannot start without it");
    EXPECT_EQ(run.lines[11], folder + "/Data/Text/en/UIText.tsv:1:1: error: the text table is missing; the game cannot start without it");
    // By now the folder itself is gone, so this root does not exist at all; that too must end in
    // exit code 1 rather than in an exception.
    EXPECT_EQ(lint(folder + "/nowhere").exitCode, 1);
}

// Notes are allowed in the shipped content, errors are not. The loop adds nothing to the verdict
// of the exit code but prints the offending lines when there are some.
TEST(LintCommandTest, TheShippedContentLintsClean) {
    LintRun run = lint(QUILL_SOURCE_RESOURCES);
    EXPECT_EQ(run.exitCode, 0);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find(": error: "), std::string::npos) << line;
}

namespace {

namespace fs = std::filesystem;

// A private copy of the good set that one case breaks.
class BrokenCopy {
public:
    // Throws where a test body would use ASSERT, since that macro returns from the function and
    // cannot be used in a constructor; GoogleTest reports the exception as a failure. The target
    // folder already exists, so the recursive copy puts the contents of the good set directly
    // under root_.
    BrokenCopy() {
        std::string pattern = (fs::temp_directory_path() / "quill-lint-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        root_ = pattern;
        fs::copy(fixture("good"), root_, fs::copy_options::recursive);
    }
    // The object owns its folder, which is why the cases get it by reference. The error_code form
    // keeps a failed removal from throwing out of the destructor.
    ~BrokenCopy() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const std::string& root() const { return root_; }
    // Binary mode keeps the bytes as they are, which matters for the cases that plant invalid
    // UTF-8. A file that cannot be opened reads as empty text, which replace() then reports as not
    // containing what it looks for.
    std::string read(const std::string& file) const {
        std::ifstream in(fs::path(root_) / file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void write(const std::string& file, const std::string& text) const {
        fs::create_directories((fs::path(root_) / file).parent_path());
        std::ofstream(fs::path(root_) / file, std::ios::binary | std::ios::trunc) << text;
    }
    // Changes the first match only. It throws when there is none, so that an edit to the good set
    // cannot quietly turn a case into one that breaks nothing.
    void replace(const std::string& file, const std::string& from, const std::string& to) const {
        std::string text = read(file);
        size_t at = text.find(from);
        if (at == std::string::npos) throw std::runtime_error(file + " has no " + from);
        write(file, text.replace(at, from.size(), to));
    }

private:
    std::string root_;
};

} // namespace

// Faults that used to pass lint and break the game: each is an error at its
// place, so the game refuses to start on it.
TEST(LintCommandTest, BrokenCopiesOfTheGoodSetAreErrorsAtTheirPlace) {
    // Nested 40000 levels deep, far past the limit of 64 named in the expected error: the reader
    // must refuse such a file with a report instead of following it down.
    const std::string deep = "{\"children\": " + std::string(40000, '[') + std::string(40000, ']') + "}";
    // The expected text leaves out the root because each copy gets a new folder name; it is put in
    // front when the lines are compared.
    struct Case {
        const char* what;
        std::function<void(const BrokenCopy&)> breakIt;
        std::string line; // the start of the error line, after the root
    };
    // The column depends on the fault. For a table cell it is the cell's number, so conditionV1
    // and conditionV2 are 7 and 8 whatever they hold. For invalid UTF-8 in a text it counts bytes:
    // "45", a tab and one three-byte character make 6, so the bad byte is at 7. For JSON that does
    // not parse it is the character where reading stopped, such as the } at 2:11.
    const std::vector<Case> cases = {
        {"a misspelt column",
         [](auto& c) { c.replace("Data/Parm/CardParm.tsv", "\tcardLife_Init\t", "\tcardLife_Int\t"); },
         "/Data/Parm/CardParm.tsv:1:1: error: there is no column \"cardLife_Init\""},
        {"level steps with only a header",
         [](auto& c) {
             // Cuts just after the first line end, so the header stays complete and the missing
             // rows are the only fault.
             std::string text = c.read("Data/Parm/DeskParm.tsv");
             c.write("Data/Parm/DeskParm.tsv", text.substr(0, text.find('\n') + 1));
         },
         "/Data/Parm/DeskParm.tsv:1:1: error: the table has no rows"},
        {"a condition with an unknown field",
         [](auto& c) { c.replace("Data/Parm/CardSkillParm.tsv", "\t1|2\t\t", "\t1|2\tself|hp|>|3\t"); },
         "/Data/Parm/CardSkillParm.tsv:2:7: error: column conditionV1: condition \"self|hp|>|3\" \"hp\" is not a field"},
        {"a condition of three fields",
         [](auto& c) { c.replace("Data/Parm/CardSkillParm.tsv", "\t1|2\t\t", "\t1|2\t\ttarget|life|5\t"); },
         "/Data/Parm/CardSkillParm.tsv:2:8: error: column conditionV2: condition \"target|life|5\" has 3 fields"},
        {"invalid UTF-8 in a text", [](auto& c) { c.replace("Data/Text/ch/UIText.tsv", "45\t英文", "45\t英\xff文"); },
         "/Data/Text/ch/UIText.tsv:2:7: error: invalid UTF-8 (byte 255)"},
        {"invalid UTF-8 in a table cell",
         [](auto& c) { c.replace("Data/Parm/CardSkillParm.tsv", "\tfx_hit", "\tfx_\xc3("); },
         "/Data/Parm/CardSkillParm.tsv:2:"},
        {"a template that is not JSON", [](auto& c) { c.write("Prefabs/X.json", "{\"name\": \"x\",\n  \"rect\": }"); },
         "/Prefabs/X.json:2:11: error: not valid JSON"},
        {"a template with a wrong field", [](auto& c) { c.write("Prefabs/X.json", R"({"nmae": "x"})"); },
         "/Prefabs/X.json:1:1: error: nmae: unknown field"},
        {"a template nested too deep", [&](auto& c) { c.write("Prefabs/X.json", deep); },
         "/Prefabs/X.json:1:1: error: not readable (nested deeper than 64 levels"},
        {"a number out of range", [](auto& c) { c.write("Prefabs/A/clip.json", R"({"length": 1e508, "tracks": []})"); },
         "/Prefabs/A/clip.json:1:1: error: not valid JSON (number overflow parsing '1e508')"},
        {"an animator naming a missing clip",
         [](auto& c) {
             // The place is the first character inside the quotes of the bad value: the opening
             // quote of "Prefabs/Nope" is character 38, so the error is at 39. The cases below
             // count the same way, so changing the JSON in front of the value moves the expected
             // column.
             c.write("Card/card_animator/c.json", R"({"states": [{"name": "idle", "clip": "Prefabs/Nope"}]})");
         },
         "/Card/card_animator/c.json:1:39: error: clip \"Prefabs/Nope\" does not load"},
        {"a template naming a missing controller",
         [](auto& c) {
             c.write("Prefabs/X.json", R"({"components": [{"type": "Animator", "controller": "Card/card_animator/none"}]})");
         },
         "/Prefabs/X.json:1:53: error: animator controller \"Card/card_animator/none\" does not load"},
        {"a template naming a missing video",
         [](auto& c) {
             c.write("Prefabs/X.json", R"({"components": [{"type": "VideoPlayer", "clip": "Video/None"}]})");
         },
         "/Prefabs/X.json:1:50: error: video \"Video/None\" does not load"},
        {"a template naming a sprite style nobody draws",
         [](auto& c) {
             c.write("Prefabs/X.json", R"({"components": [{"type": "Image", "sprite": "paper:no_such_style"}]})");
         },
         "/Prefabs/X.json:1:46: error: sprite \"paper:no_such_style\": unknown paper style"},
        {"a clip naming a cut-out shape nobody draws",
         [](auto& c) {
             c.write("Video/V.json", R"({"length": 1, "layers": [{"name": "a", "sprite": "cut:no_such_shape"}]})");
         },
         "/Video/V.json:1:51: error: sprite \"cut:no_such_shape\": unknown cut-out shape"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, removed at the end of the round, so one case's fault cannot
        // show up in the next one's report.
        BrokenCopy copy;
        c.breakIt(copy);
        LintRun run = lint(copy.root());
        EXPECT_EQ(run.exitCode, 1);
        bool found = false;
        // rfind with position 0 can match only at the start, which makes this a "starts with"
        // test. Other lines are allowed, as one fault may cause further messages, and the expected
        // text may stop before the end of the line.
        for (const std::string& line : run.lines) found = found || line.rfind(copy.root() + c.line, 0) == 0;
        EXPECT_TRUE(found) << "no line starts with " << c.line << "; got:\n"
                           << [&] {
                                  // Joins the report for the failure message; GoogleTest evaluates
                                  // what is streamed only when the expectation fails.
                                  std::string all;
                                  for (auto& l : run.lines) all += l + "\n";
                                  return all;
                              }();
    }
}
