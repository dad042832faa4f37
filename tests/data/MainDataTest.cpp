/*
 * Checks how game tables become records and lookups. Each test works on a private copy of the
 * fixture tables, may replace or delete one, and then builds MainData, which reads through
 * ParmLib. ParmLib caches a table until it is released, so a file rewritten after its first read
 * has no effect before that. Faulty or missing tables must throw with a message that names them,
 * and a failed rebuild must leave the earlier data in place. Later tests cover single rows and
 * settings turned into values and back.
 */
#include "DataFixture.h"
#include "TableText.h"

#include "data/TableLoadError.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillTest::lines;

namespace {

class MainDataTest : public QuillTest::DataFixture {};

template <class R>
std::vector<int> idsOf(const std::vector<R*>& records) {
    std::vector<int> ids;
    for (const auto* r : records) ids.push_back(r->id);
    return ids;
}

// Begins with a tab: the empty first cell reads as id 0, which marks the header row.
const std::string kBossHeader =
    "\tbossGroupId\tcardId\tstage\tcards_progress\tcards_loop\tbaseLevel\tloot_item_InStart\tloot_item_InEnd";

} // namespace

TEST_F(MainDataTest, BuildsEveryLookupFromTheTables) {
    MainData& data = MainData::Instance();
    EXPECT_EQ(data.configData.musicValue, 7);
    EXPECT_EQ(data.configData.soundValue, 6);
    EXPECT_EQ(data.configData.language, LanguageType::CH);
    EXPECT_EQ(data.configData.save_level, 1);
    EXPECT_EQ(data.configData.id, 0);
    EXPECT_EQ(data.cardDatas.size(), 14u);
    ASSERT_NE(data.findCardData(101), nullptr);
    EXPECT_EQ(data.findCardData(101)->getCurrentPoint(2), 8);
    EXPECT_EQ(data.findCardData(12345), nullptr);
    EXPECT_EQ(data.cardSkillDatas.size(), 2u);
    ASSERT_NE(data.findCardEventData(CardEventType::Atk), nullptr);
    EXPECT_EQ(data.findCardEventData(CardEventType::Atk)->stringID, 4103);
    // An event type with no row in the table gives null.
    EXPECT_EQ(data.findCardEventData(CardEventType::NPC), nullptr);
    EXPECT_NE(data.findSightData(2, 3), nullptr);
    EXPECT_NE(data.findPostProcessData(3), nullptr);
    EXPECT_EQ(data.talkingProtoDatas.size(), 2u);
    EXPECT_TRUE(data.isKeyboardOrGamePad);
}

TEST_F(MainDataTest, GroupListsFollowTheTableOrderNotTheIds) {
    MainData& data = MainData::Instance();
    ASSERT_NE(data.findLevelDesks(2), nullptr);
    // Desk 22 stands before 21 in the table, so a list sorted by id would fail here.
    EXPECT_EQ(idsOf(*data.findLevelDesks(2)), (std::vector<int>{22, 21}));
    EXPECT_EQ(idsOf(*data.findLevelDesks(1)), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(idsOf(*data.findLootGroup(1)), (std::vector<int>{1, 2, 3}));
    // A group without rows gives null, not an empty list, so callers have to check before they
    // dereference.
    EXPECT_EQ(data.findLootGroup(2), nullptr);
}

TEST_F(MainDataTest, BossPhasesKeepTheFirstOfEachStageAndShareTheirCount) {
    // Rows 1 and 2 are both stage 1 of group 5, so row 1 stays and row 2 is dropped. That leaves
    // rows 1, 3 and 4, three phases, and each gets a life list of 3. Group 6 has one phase and
    // gets 1.
    write("Data/Parm/BossParm.tsv", lines({kBossHeader, "1\t5\t1001\t1\t101\t0\t1\t0\t0",
                                           "2\t5\t1002\t1\t101\t0\t1\t0\t0", "3\t5\t1002\t2\t101\t0\t1\t0\t0",
                                           "4\t5\t1001\t3\t101\t0\t1\t0\t0", "5\t6\t1002\t1\t0\t0\t0\t0\t0"}));
    MainData& data = MainData::Instance();
    ASSERT_NE(data.findBossGroup(5), nullptr);
    EXPECT_EQ(idsOf(*data.findBossGroup(5)), (std::vector<int>{1, 3, 4}));
    // Checked after a reload as well, because counting again or appending to the lists would show
    // up as a wrong value.
    data.reloadData();
    for (BossData* phase : *data.findBossGroup(5)) {
        ASSERT_NE(phase->cardData(), nullptr);
        EXPECT_EQ(phase->cardData()->cardLifeList, std::vector<int>{3});
    }
    EXPECT_EQ(data.findBossGroup(6)->front()->cardData()->cardLifeList, std::vector<int>{1});
    // The shared card record is untouched: each phase keeps its own copy.
    EXPECT_EQ(data.findCardData(1001)->cardLifeList, std::vector<int>{1});
}

TEST_F(MainDataTest, ABossPhaseWithoutItsCardHasNone) {
    // No card has id 999. The phase is still built and listed, but its card is null and the error
    // log names the id.
    write("Data/Parm/BossParm.tsv", lines({kBossHeader, "1\t5\t999\t1\t101\t0\t1\t0\t0"}));
    LogCapture capture;
    BossData* phase = MainData::Instance().findBossGroup(5)->front();
    EXPECT_EQ(phase->cardData(), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "BossData的CardId配置错误:999"));
}

TEST_F(MainDataTest, AFaultyTableStopsTheBuildAndKeepsTheDataThatWasThere) {
    MainData& data = MainData::Instance();
    ASSERT_EQ(data.cardDatas.size(), 14u);
    write("Data/Parm/DeskParm.tsv", lines({"\tlevelId\torderId\teventType", "1\t1\t1\tDeal", "2\tone\t2\tDeal"}));
    // Without this release Init() would reuse the cached desk table and miss the faulty cell.
    ParmLib::Instance().ReleaseCSVs();
    try {
        data.Init();
        FAIL() << "the faulty desk table loaded";
    } catch (const TableLoadError& e) {
        EXPECT_STREQ(e.what(), "DeskParm.tsv:3: column levelId: cell \"one\" is not an integer");
    }
    // The cards and desks from the first build are still there, so a failed Init() does not leave
    // half-replaced data.
    EXPECT_EQ(data.cardDatas.size(), 14u);
    EXPECT_EQ(data.deskProtoDatas.size(), 10u);
}

TEST_F(MainDataTest, AMissingTableNamesItself) {
    remove("Data/Parm/LootParm.tsv");
    try {
        MainData::Instance();
        FAIL() << "loaded without a loot table";
    } catch (const TableLoadError& e) {
        EXPECT_STREQ(e.what(), "this Csv Load Failure!(Name is wrong? Csv file is empty? ) CsvName :LootParm");
    }
}

TEST_F(MainDataTest, TablesAreReadOnceUntilReleased) {
    ParmLib& lib = ParmLib::Instance();
    EXPECT_EQ(lib.GetKeyBook(EnumParmCsvType::TalkingParm).size(), 3u);
    write("Data/Parm/TalkingParm.tsv", lines({"\ttalkingEventID\torderID", "1\t10\t1"}));
    EXPECT_EQ(lib.GetKeyBook(EnumParmCsvType::TalkingParm).size(), 3u);
    lib.ReleaseCSVAndTakeInDic(EnumParmCsvType::TalkingParm);
    // The new file has one data row; the count of 2 includes the header, as did the 3 before.
    EXPECT_EQ(lib.GetKeyBook(EnumParmCsvType::TalkingParm).size(), 2u);
}

TEST_F(MainDataTest, RowsAreTakenByIdButNeverTheHeader) {
    LogCapture capture;
    ConfigData config;
    // Key 0 belongs to the header row, so taking it as data gives null and an error instead of a
    // record filled with column names.
    EXPECT_EQ(ParmLib::Instance().GetDataClass(config, EnumParmCsvType::ConfigInit, 0), nullptr);
    EXPECT_TRUE(capture.contains(LogLevel::Error, "数据表取出类时，id不能为0（0为表头）"));
    CardData card(101);
    EXPECT_EQ(card.lootGroupID, 1);
    // An id missing from the table throws, while 0 is accepted and gives a record whose id is 0.
    EXPECT_THROW(CardData(4242), TableLoadError);
    EXPECT_EQ(CardData(0).id, 0);
}

TEST_F(MainDataTest, SettingsGoThroughTheirColumnsToValuesAndBack) {
    ConfigData config = ConfigData::defaults();
    ValueMap values = recordToValues(config);
    EXPECT_EQ(values.size(), 7u);
    EXPECT_EQ(values["musicValue"].toInt(), 7);
    EXPECT_EQ(values["language"].toInt(), 0);
    EXPECT_EQ(values["id"].toInt(), 0);
    ConfigData read = ConfigData::defaults();
    // Fields are set by column name: musicValue is not given and keeps its default 7, the unknown
    // key is ignored, and the number 1 becomes the language EN.
    recordFromValues(read, ValueMap{{"soundValue", Value(2)}, {"language", Value(1)}, {"unknown", Value(5)}});
    EXPECT_EQ(read.soundValue, 2);
    EXPECT_EQ(read.language, LanguageType::EN);
    EXPECT_EQ(read.musicValue, 7);
}
