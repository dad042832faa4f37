/*
 * Checks the parser of text tables on text passed in directly, without files. One way of calling
 * it returns the table and logs what is wrong; the other collects the faults in a list with their
 * line numbers.
 */
#include "TableText.h"

#include "data/TextTableReader.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillTest::lines;

TEST(TextTableReaderTest, TheFirstTextOfAnIdIsKept) {
    LogCapture capture;
    TextTable table = TextTableReader::read(lines({"1\tfirst", "1\tsecond"}), "ch/UIText.tsv", "Data/Text/ch/UIText");
    EXPECT_EQ(table.texts.at(1), "first");
    EXPECT_TRUE(capture.contains(LogLevel::Error, "ch/UIText.tsv:2: text id 1 appears again (first at line 1); the first text is kept"));
}

TEST(TextTableReaderTest, TextThatIsNotUtf8ReadsAsEmpty) {
    LogCapture capture;
    // C3 opens a two-byte sequence that 28 cannot continue. The whole text is refused, so the good
    // line with id 1 is lost as well.
    TextTable table = TextTableReader::read("1\tok\n2\t\xC3\x28\n", "ch/UIText.tsv", "Data/Text/ch/UIText");
    EXPECT_TRUE(table.texts.empty());
    EXPECT_TRUE(capture.contains(LogLevel::Error, "文件为空或编码不是UTF-8，未读出正常数据，需处理。Resource文件夹下:Data/Text/ch/UIText"));
}

TEST(TextTableReaderTest, CheckingCollectsEveryFault) {
    TableProblems problems;
    TextTableReader::read("1\tone\r\nx\ttwo\r\n1\tagain\r\n", "ch/UIText.tsv", problems);
    // All three lines end in CRLF, yet that counts as one fault. The bad id and the repeated id
    // make up the other two.
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_NE(problems[0].message.find("CRLF"), std::string::npos);
    EXPECT_EQ(problems[1].line, 2);
    EXPECT_EQ(problems[1].message, "text id \"x\" is not an integer");
    EXPECT_EQ(problems[2].line, 3);

    problems.clear();
    TextTableReader::read("1\tok\n2\tok\n3\t\xFF\n", "en/UIText.tsv", problems);
    // FF cannot occur in UTF-8. It is reported once, at the line that holds it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(problems[0].message, "the file is not UTF-8 text; the game would read no texts from it");
}
