/*
 * Checks how texts are found by id in the table of the current language, and how line breaks and
 * dash lines are expanded from their markup. Several tests overwrite the table file before the
 * first lookup, because that lookup is what loads it. A missing id or an empty table gives a
 * visible placeholder and a log entry, while a missing language or a faulty id stops the load with
 * an exception.
 */
#include "DataFixture.h"
#include "TableText.h"

#include "data/Language.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillTest::lines;

namespace {
class TextLibTest : public QuillTest::DataFixture {};
} // namespace

TEST_F(TextLibTest, LooksUpTextsAndShowsMissingOnesVisibly) {
    TextLib& texts = TextLib::Instance();
    EXPECT_EQ(texts.GetString(101), "怪物");
    LogCapture capture;
    EXPECT_EQ(texts.GetString(99999), "问题文本99999");
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "问题文本99999"));
}

TEST_F(TextLibTest, TheRestOfTheLineIsTheTextTabsIncluded) {
    // The id ends at the first tab, and later tabs belong to the text. The line without a tab and
    // the blank one give no entry, "13" has an empty text, and the spaces around 14 are trimmed,
    // which leaves three entries out of five lines.
    write("Data/Text/ch/UIText.tsv", lines({"12\tHello\tWorld", "no tab here", "", "13\t", " 14 \tspaced"}));
    TextLib& texts = TextLib::Instance();
    EXPECT_EQ(texts.GetString(12), "Hello\tWorld");
    EXPECT_EQ(texts.GetString(13), "");
    EXPECT_EQ(texts.GetString(14), "spaced");
    EXPECT_EQ(texts.GetKeyBook(EnumStrCsvType::UIText).size(), 3u);
}

TEST_F(TextLibTest, TheLanguageOfTheSettingsPicksTheTable) {
    EXPECT_EQ(Language::GetLanguageName(LanguageType::CH), "中文");
    MainData::Instance().configData.language = LanguageType::EN;
    // Drops the loaded tables after the setting has changed, so that the next lookup reads with
    // English in place.
    TextLib::Instance().ReleaseCSVs();
    EXPECT_EQ(TextLib::Instance().GetString(44), "Chinese");
    EXPECT_EQ(Language::GetLanguageName(LanguageType::EN), "English");
    EXPECT_EQ(Language::GetLanguagePath(LanguageType::EN), "en/");
}

TEST_F(TextLibTest, AnUnknownLanguageHasNoFolder) {
    LogCapture capture;
    EXPECT_EQ(Language::GetLanguagePath(LanguageType::none), "");
    // 7 has no enumerator, so the message shows the number, where the call above shows the name
    // none.
    EXPECT_EQ(Language::GetLanguageName(static_cast<LanguageType>(7)), "");
    EXPECT_TRUE(capture.contains("Not Find LanguageType! _Type: none"));
    EXPECT_TRUE(capture.contains("Not Find LanguageType! _Type: 7"));
    MainData::Instance().configData.language = LanguageType::none;
    try {
        TextLib::Instance().GetString(1);
        FAIL() << "a text table was found without a language";
    } catch (const TableLoadError& e) {
        EXPECT_STREQ(e.what(), "this Csv Load Failure!(Name is wrong? Csv file is empty? ) CsvName :UIText");
    }
}

TEST_F(TextLibTest, AnEmptyTableIsLoggedAndEveryTextIsAPlaceholder) {
    write("Data/Text/ch/UIText.tsv", "");
    LogCapture capture;
    EXPECT_EQ(TextLib::Instance().GetString(44), "问题文本44");
    EXPECT_TRUE(capture.contains(LogLevel::Error,
                                 "文件为空或编码不是UTF-8，未读出正常数据，需处理。Resource文件夹下:Data/Text/ch/UIText"));
}

TEST_F(TextLibTest, ATextIdThatIsNotANumberStopsTheLoad) {
    write("Data/Text/ch/UIText.tsv", lines({"1\tone", "two\t2"}));
    try {
        TextLib::Instance().GetString(1);
        FAIL() << "the faulty text table loaded";
    } catch (const TableLoadError& e) {
        // The message counts lines from 1, so the bad id in the second row is reported at 2.
        EXPECT_STREQ(e.what(), "ch/UIText.tsv:2: text id \"two\" is not an integer");
    }
}

TEST(TextMarkupTest, ExpandsLineBreaksAndDashLines) {
    struct Case {
        const char* text;
        const char* expanded;
    };
    // The dollar signs are removed and the piece between them is looked at: "n" becomes a line
    // break and "-n" a dash line followed by a break. Other pieces stay as they are, so "$5$"
    // becomes "5", and "$n" works without a closing sign.
    const Case cases[] = {{"Day$n$Night", "Day\nNight"},
                          {"A$-n$B", "A ——————\nB"},
                          {"$$", ""},
                          {"plain", "plain"},
                          {"$n", "\n"},
                          {"cost $5$ coins", "cost 5 coins"}};
    for (const Case& c : cases) EXPECT_EQ(TextLib::CheckSpecalWord(c.text), c.expanded) << c.text;
}
