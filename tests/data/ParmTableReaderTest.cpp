/*
 * Pins down how tab-separated text becomes a table of rows keyed by id. The reader works in two
 * ways: without a problem list it throws at a bad row id or a missing header, and with one it
 * records the faults and reads on. Rows keep their place in the file and their line number, which
 * the error messages use. The header is the row whose first cell is empty or 0.
 */
#include "TableText.h"

#include "data/ParmTableReader.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillTest::lines;

namespace {

ParmTable readCards(const std::string& text) { return ParmTableReader::read(text, "CardParm", "CardParm.tsv"); }

// Text that loads without a fault gives "(no error)", so a case that should have failed shows up
// as a plain mismatch.
std::string loadError(const std::string& text) {
    try {
        readCards(text);
    } catch (const TableLoadError& e) {
        return e.what();
    }
    return "(no error)";
}

} // namespace

TEST(ParmTableReaderTest, CutsLinesAndCellsAndReadsEmptyCellsAsZero) {
    ParmTable table = readCards(lines({"\tcardType\tremark\tcardNameId", "5\t1\t\t2001", "", "x", "6\t2\tnote\t"}));
    ASSERT_NE(table.header(), nullptr);
    EXPECT_EQ(table.header()->cells, (std::vector<std::string>{"0", "cardType", "remark", "cardNameId"}));
    ASSERT_NE(table.find(5), nullptr);
    EXPECT_EQ(table.find(5)->cells, (std::vector<std::string>{"5", "1", "0", "2001"}));
    EXPECT_EQ(table.find(6)->cells[3], "0");
    EXPECT_EQ(table.find(6)->line, 5);
    // Rows stay in file order, the header included.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.rows()[2].key, 6);
}

TEST(ParmTableReaderTest, KeepsTheCarriageReturnInTheLastCellAndSkipsALoneOne) {
    // Lines are cut at the newline alone, so the carriage return of a CRLF ending stays in the
    // last column, in the header's name too. The final lone one makes no row.
    ParmTable table = readCards("0\tname\r\n7\tsword\r\n\r");
    EXPECT_EQ(table.header()->cells[1], "name\r");
    EXPECT_EQ(table.find(7)->cells[1], "sword\r");
    EXPECT_EQ(table.size(), 2u);
}

TEST(ParmTableReaderTest, AcceptsSpacesAroundIdsAndAByteOrderMark) {
    // The three bytes of the mark come before the first cell and would spoil the header's id if
    // they were not removed. Spaces and a plus sign are accepted around the number, so " +12 " is
    // id 12.
    ParmTable table = readCards("\xEF\xBB\xBF 0 \tname\n +12 \tx\n");
    EXPECT_NE(table.header(), nullptr);
    EXPECT_NE(table.find(12), nullptr);
}

TEST(ParmTableReaderTest, FirstRowOfAnIdWinsAndLaterOnesAreLogged) {
    // A repeated id is logged and the load goes on, unlike a row id that is not a number, which
    // throws.
    LogCapture capture;
    ParmTable table = readCards(lines({"\tname", "7\tfirst", "7\tsecond", "\tno id"}));
    EXPECT_EQ(table.find(7)->cells[1], "first");
    EXPECT_EQ(table.header()->cells[1], "name");
    EXPECT_TRUE(capture.contains(LogLevel::Error, "CsvName:CardParm---Key:7 (CardParm.tsv:3, first at line 2)"));
    // An empty first cell reads 0, the header's id.
    EXPECT_TRUE(capture.contains(LogLevel::Error, "CsvName:CardParm---Key:0"));
}

TEST(ParmTableReaderTest, RowIdsThatAreNotIntegersStopTheLoadWithTheirLine) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The whole cell has to be a number, so "1x" is refused and not read as 1. 99999999999 has
    // digits only but does not fit a 32-bit integer, so it gets the same message.
    const Case cases[] = {
        {lines({"id\tname", "1\ta"}), "CardParm.tsv:1: row id \"id\" is not an integer"},
        {lines({"\tname", "1\ta", "1x\tb"}), "CardParm.tsv:3: row id \"1x\" is not an integer"},
        {lines({"\tname", "99999999999\ta"}), "CardParm.tsv:2: row id \"99999999999\" is not an integer"},
        {lines({"1\ta", "2\tb"}), "CardParm.tsv:1: no header row (a row whose first cell is empty or 0)"},
    };
    for (const Case& c : cases) EXPECT_EQ(loadError(c.text), c.error) << c.text;
}

TEST(ParmTableReaderTest, CheckingCollectsEveryFaultAndReadsOn) {
    TableProblems problems;
    ParmTable table = ParmTableReader::read(lines({"\ta\tb", "1\tx\ty", "oops\tx\ty", "1\tz\tz", "2\tshort", "3\tx\ty"}),
                                            "CardParm", "CardParm.tsv", problems);
    ASSERT_EQ(problems.size(), 3u);
    EXPECT_EQ(problems[0].line, 3);
    EXPECT_EQ(problems[0].message, "row id \"oops\" is not an integer");
    EXPECT_EQ(problems[1].line, 4);
    EXPECT_EQ(problems[1].message, "row id 1 appears again (first at line 2); this row is dropped");
    EXPECT_EQ(problems[2].line, 5);
    EXPECT_EQ(problems[2].column, 2);
    EXPECT_EQ(problems[2].message, "row has 2 cells, the header has 3");
    EXPECT_NE(table.find(3), nullptr);
}

TEST(ParmTableReaderTest, CheckingReportsCrlfLineEndsOnce) {
    TableProblems problems;
    ParmTableReader::read("0\ta\tb\r\n1\tx\ty\r\n", "CardParm", "CardParm.tsv", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 1);
    EXPECT_EQ(problems[0].column, 3);
    EXPECT_NE(problems[0].message.find("CRLF"), std::string::npos);
}
