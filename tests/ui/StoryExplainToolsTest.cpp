/*
 * Small story scripts are parsed by the StoryExplainTools singleton, and the pages and tables it
 * builds are checked. Text before the first "%$" line belongs to paragraph 0, which has a Start
 * entry but no page; commands that open a page number them from 1. explain() parses a script and
 * page() then fetches one result by paragraph as the expected type. The parser keeps its results
 * in the singleton, so each parse has to clear the last one, and the fixture destroys the instance
 * before and after every test.
 */
#include "ui/StoryExplainTools.h"

#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;

namespace {

class StoryExplainToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        StoryExplainTools::DestroyInstance();
        // textOf belongs to the instance, so it is set after the destroy, on the new one. It makes
        // looked-up texts predictable: id 15 gives "text15".
        tools().textOf = [](int id) { return "text" + std::to_string(id); };
    }
    void TearDown() override { StoryExplainTools::DestroyInstance(); }
    static StoryExplainTools& tools() { return StoryExplainTools::Instance(); }
    static const StoryExplainTools::Story& explain(std::string_view text) {
        return tools().StoryExplainer(StoryExplainTools::scriptFromText(text));
    }
    template <class Page>
    static const Page& page(int paragraph) {
        // A paragraph without a page makes at() throw, which fails the test; paragraph 0 is such a
        // case.
        auto* p = dynamic_cast<const Page*>(tools().explainedStory.at(paragraph).get());
        EXPECT_NE(p, nullptr) << "paragraph " << paragraph;
        return *p;
    }
};

TEST_F(StoryExplainToolsTest, AScriptWithoutCodeLinesIsOneStartEntry) {
    EXPECT_TRUE(explain("Once upon a time\nthere was a hand").empty());
    EXPECT_EQ(tools().praToPageType, (std::map<int, EnumStoryPageType>{{0, EnumStoryPageType::Start}}));
    EXPECT_TRUE(tools().pageToPra.empty());
}

TEST_F(StoryExplainToolsTest, ALabelGoesToTheNextPageThatStarts) {
    explain("before\n%$pg$12\n%$text\nline one\nline two");
    // The label line takes no paragraph of its own: "before" is 0 and the text page is 1, so label
    // 12 points to 1.
    EXPECT_EQ(tools().pageToPra, (std::map<int, int>{{12, 1}}));
    EXPECT_EQ(page<TextPage>(1).pageText, (std::map<int, std::string>{{0, "line one"}, {1, "line two"}}));
    EXPECT_EQ(page<TextPage>(1).inboxType, EnumInboxType::Text);
    EXPECT_EQ(tools().praToPageType, (std::map<int, EnumStoryPageType>{{0, EnumStoryPageType::Start},
                                                                       {1, EnumStoryPageType::TextPage}}));
}

TEST_F(StoryExplainToolsTest, EachCommandFillsItsPage) {
    // Six of these lines open a page, numbered 1 to 6 in script order. The two btn lines open
    // none; they fill the 2btn page above them, and "Hello" becomes text of the speak page.
    explain("%$speak$Ada$ada_pic\nHello\n%$card$5001\n%$check$3$5$6\n%$event$life$+$2\n"
            "%$goto$2btn$Title$Pick one\n%$btn$Yes$0$5$\n%$btn$No$7$6$8$\n%$goto$1btn$T$Go on$9");
    const auto& speak = page<SpeakPage>(1);
    EXPECT_EQ(speak.roleName, "Ada");
    EXPECT_EQ(speak.rolePic, "ada_pic");
    EXPECT_EQ(speak.pageText.at(0), "Hello");
    EXPECT_EQ(page<CardPage>(2).cardID, 5001);
    EXPECT_EQ(page<CheckPage>(3).checkId, 3);
    // Outcomes are numbered from 1, so the targets 5 and 6 get the keys 1 and 2.
    EXPECT_EQ(page<CheckPage>(3).checkTo, (std::map<int, int>{{1, 5}, {2, 6}}));
    EXPECT_EQ(page<EventPage>(4).valueType, "life");
    EXPECT_EQ(page<EventPage>(4).changeSymbol, "+");
    EXPECT_EQ(page<EventPage>(4).changevalue, "2");

    const auto& two = page<BtnsPage>(5);
    EXPECT_EQ(two.btnCount, 2);
    EXPECT_EQ(two.title, "Title");
    EXPECT_EQ(two.text, "Pick one");
    EXPECT_EQ(two.btnText, (std::map<int, std::string>{{0, "Yes"}, {1, "No"}}));
    EXPECT_EQ(two.btnCheckID, (std::map<int, int>{{0, 0}, {1, 7}}));
    // The outer key is the button, from 0; the inner one is the outcome, from 1. "No" has check 7
    // and the targets 6 and 8. The closing "$" of a btn line adds no outcome.
    EXPECT_EQ(two.checkTo, (std::map<int, std::map<int, int>>{{0, {{1, 5}}}, {1, {{1, 6}, {2, 8}}}}));

    const auto& one = page<BtnsPage>(6);
    EXPECT_EQ(one.btnCount, 1);
    // The script gives no label for a single button, so it comes from textOf. The last field, 9,
    // is its only target.
    EXPECT_EQ(one.btnText, (std::map<int, std::string>{{0, "text15"}}));
    EXPECT_EQ(one.checkTo, (std::map<int, std::map<int, int>>{{0, {{1, 9}}}}));
    EXPECT_EQ(tools().explainedStory.size(), 6u);
}

// Faults are logged and skipped; a field that is not a number leaves the
// page without that value instead of stopping the parse.
TEST_F(StoryExplainToolsTest, FaultsAreLoggedAndSkipped) {
    struct Case {
        const char* script;
        const char* logged;
    };
    // Fields are counted from 0 between the "$" signs: in "%$card$five" field 0 is "%", 1 is
    // "card" and 2 is "five". Lines count from 0 too, hence "empty line:1" for the second. The
    // last case has digits only, but is too large for a 32-bit int.
    const Case cases[] = {
        {"%$text\n\nafter", "empty line:1"},
        {"%$jump$3", "Not Find $Type ! word: %$jump$3"},
        {"%$goto$5btn$T$X", "Not Find btnType ! word: %$goto$5btn$T$X"},
        {"%$goto", "Not Find btnType ! word: %$goto"},
        {"%$card$five", "Not a number ! field 2: \"five\" word: %$card$five"},
        {"%$check$1$x$4", "Not a number ! field 3: \"x\""},
        {"%$pg$", "Not a number ! field 2: \"\""},
        {"%$card", "Not a number ! field 2"},
        {"%$text\n%$btn$Yes$0$5$", "Not Find btnsPage for btn"},
        {"%$card$99999999999", "Not a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new capture for each case, so a warning from an earlier script cannot satisfy a later
        // check.
        LogCapture capture;
        explain(c.script);
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.logged));
    }
    explain("%$check$1$x$4");
    // The target 4 keeps its key 2; it does not move up into the place of the bad one.
    EXPECT_EQ(page<CheckPage>(1).checkTo, (std::map<int, int>{{2, 4}})) << "the bad outcome alone is left out";
}

TEST_F(StoryExplainToolsTest, AWarningQuotesOnlyTheStartOfALongLine) {
    std::string line = "%$check$1";
    // Adds 5000 fields that are not numbers, each worth one warning. In UTF-8 the line is about
    // 20,000 bytes, so quoting it whole every time would log some 100 MB.
    for (int i = 0; i < 5000; ++i) line += "$纸";
    LogCapture capture;
    explain(line);
    ASSERT_EQ(capture.count("Not a number"), 5000);
    for (const LogLine& logged : capture.lines()) {
        EXPECT_LT(logged.text.size(), 200u);
        EXPECT_TRUE(logged.text.ends_with("…")) << logged.text;
    }
}

TEST_F(StoryExplainToolsTest, ASecondParseStartsAfresh) {
    explain("%$pg$3\n%$text\na");
    // "b" has no code line, so nothing in it could overwrite the old page or label; they are gone
    // only if the parse clears them first.
    explain("b");
    EXPECT_TRUE(tools().explainedStory.empty());
    EXPECT_TRUE(tools().pageToPra.empty());
    EXPECT_EQ(tools().praID, 0);
}

} // namespace
