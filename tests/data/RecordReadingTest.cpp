/*
 * Checks how one row of a table given as text becomes a typed record. The text goes through
 * ParmTableReader, a RowReader and the record's own readRow; the helpers wrap that path, one
 * returning the record and one the message of a failed read. The first tests pin cell conversions
 * and error texts, the later ones what records derive from their cells, such as per-level lists,
 * label ids, loot marks and waiting times. The last test calls readColumns directly to see a
 * narrower set of conversions.
 */
#include "TableText.h"

#include "data/BossData.h"
#include "data/CardData.h"
#include "data/CardEventData.h"
#include "data/CardSkillData.h"
#include "data/DeskData.h"
#include "data/LootData.h"
#include "data/ParmTableReader.h"
#include "data/PostProcessData.h"
#include "data/SightData.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"
#include "core/RandomSync.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillTest::lines;

namespace {

// The record of row `id` of an inline table, read the way the loader reads it.
template <class R>
R readRecord(const std::string& tableName, const std::string& text, int id) {
    // The rows come from the text argument; the file name matters for error messages, which start
    // with it, as in "CardParm.tsv:3".
    ParmTable table = ParmTableReader::read(text, tableName, tableName + ".tsv");
    RowReader reader(table, table.rowOrThrow(id));
    R record;
    record.readRow(reader);
    return record;
}

// Reads a row that is expected to fail and hands back the message, so a test can compare it whole.
// An exception of another type is not caught here and fails the test.
template <class R>
std::string readError(const std::string& tableName, const std::string& text, int id) {
    try {
        readRecord<R>(tableName, text, id);
    } catch (const TableLoadError& e) {
        return e.what();
    }
    // Matches none of the expected messages, so a row that reads without complaint still fails the
    // comparison.
    return "(no error)";
}

// The lookup is fixed to id 5, so the row has to begin with "5". The header begins with a tab
// because the id column carries no name.
CardData card(const std::string& header, const std::string& row) {
    return readRecord<CardData>("CardParm", lines({header, row}), 5);
}

} // namespace

TEST(RecordReadingTest, FillsNamedColumnsAndIgnoresOthers) {
    CardData c = card("\tcardType\tremarkOfMine\tcardNameId", "5\t1\tignored\t2001");
    EXPECT_EQ(c.id, 5);
    EXPECT_EQ(c.cardType, CardType::Monster);
    EXPECT_EQ(c.cardNameId, 2001);
    EXPECT_EQ(c.picRes, "");
}

TEST(RecordReadingTest, ConvertsCellsByTheMembersType) {
    // Both columns exist but their cells are blank. A blank cell reads as 0, which for a text
    // member means the string "0"; a column that is absent leaves the member untouched instead.
    CardData empty = card("\tpicRes\tcardSubType", "5\t\t");
    EXPECT_EQ(empty.picRes, "0");
    EXPECT_EQ(empty.cardSubType, 0);

    // A bool is not simply "non-zero": 2 reads as false, 1 as true.
    EXPECT_FALSE(card("\tcardSkill1_isDefault", "5\t2").cardSkill1_isDefault);
    EXPECT_TRUE(card("\tcardSkill1_isDefault", "5\t1").cardSkill1_isDefault);
    // The blanks around 42 are dropped and the number becomes the enum value directly.
    EXPECT_EQ(card("\tcardType", "5\t 42 ").cardType, static_cast<CardType>(42));

    const std::string skillHeader = "\tcostType\teftTarget";
    for (const char* cell : {"LoseLife", "1", " LoseLife "}) {
        auto skill = readRecord<CardSkillData>("CardSkillParm", lines({skillHeader, std::string("5\t") + cell + "\tTarget"}), 5);
        EXPECT_EQ(skill.costType, CostType::LoseLife) << cell;
        EXPECT_EQ(skill.eftTarget, EffectTarget::Target);
    }
    // One column fills two members: 1.5|4 is split at the bar into a minimum of 1.5 and a maximum
    // of 4.
    auto sight = readRecord<SightData>("SightParm", lines({"\trandom_sec", "2003\t1.5|4"}), 2003);
    EXPECT_FLOAT_EQ(sight.random_sec_min, 1.5f);
    EXPECT_FLOAT_EQ(sight.random_sec_max, 4.f);
}

TEST(RecordReadingTest, ACellThatDoesNotConvertNamesFileLineColumnAndCell) {
    struct Case {
        std::string table;
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"CardParm", lines({"\tcardType", "", "5\tabc"}), "CardParm.tsv:3: column cardType: cell \"abc\" is not an integer"},
        {"CardParm", lines({"\tcardPoint_Init", "5\t3|x|8"}),
         "CardParm.tsv:2: column cardPoint_Init: cell \"3|x|8\" holds \"x\", which is not an integer"},
        {"CardParm", lines({"\tcardLife_Init", "5\t2|"}),
         "CardParm.tsv:2: column cardLife_Init: cell \"2|\" holds \"\", which is not an integer"},
        {"CardParm", lines({"\tcardType\tcardNameId", "5\t1"}),
         "CardParm.tsv:2: column cardNameId: the row has 2 cells, the header has 3"},
        {"CardSkillParm", lines({"\tcostType", "5\tLoseLives"}),
         "CardSkillParm.tsv:2: column costType: cell \"LoseLives\" is not a CostType (None, LoseLife, LoseSkill, or its number)"},
        {"SightParm", lines({"\trandom_sec", "5\tsoon"}),
         "SightParm.tsv:2: column random_sec: cell \"soon\" holds \"soon\", which is not a number"},
        {"LootParm", lines({"\trandMark", "5\tAx"}),
         "LootParm.tsv:2: column randMark: cell \"Ax\" is not a mark (A, B, C or alternate) followed by a level number"},
    };
    for (const Case& c : cases) {
        // The record type is a template argument, so the table name has to be mapped to it by
        // hand. A new case for another table needs its own line here; without one the error stays
        // empty and the comparison fails.
        std::string error;
        if (c.table == "CardParm") error = readError<CardData>(c.table, c.text, 5);
        if (c.table == "CardSkillParm") error = readError<CardSkillData>(c.table, c.text, 5);
        if (c.table == "SightParm") error = readError<SightData>(c.table, c.text, 5);
        if (c.table == "LootParm") error = readError<LootData>(c.table, c.text, 5);
        EXPECT_EQ(error, c.error);
    }
}

TEST(RecordReadingTest, CardListsGiveOneValuePerLevelAndTheLastBeyond) {
    // Levels count from 0: 3|5|8 gives 8 at level 2 and still 8 at level 5, and the single defence
    // 2 serves level 3 as well. The kind is 1 because some other kinds replace these lists.
    CardData c = card("\tcardType\tcardPoint_Init\tcardDef_Init", "5\t1\t3|5|8\t2");
    EXPECT_EQ(c.getCurrentPoint(0), 3);
    EXPECT_EQ(c.getCurrentPoint(1), 5);
    EXPECT_EQ(c.getCurrentPoint(2), 8);
    EXPECT_EQ(c.getCurrentPoint(5), 8);
    EXPECT_EQ(c.getCurrentDef(3), 2);
}

TEST(RecordReadingTest, KindsOverrideDefenceOrPoints) {
    // The rows below give kind, points, maximum points and defence in this order. Kinds 2 and 4
    // lose the 4 in the defence cell to a fixed 0.
    const std::string header = "\tcardType\tcardPoint_Init\tcardPointMax\tcardDef_Init";
    EXPECT_EQ(card(header, "5\t4\t3\t3\t4").cardDefList, std::vector<int>{0}); // drug
    EXPECT_EQ(card(header, "5\t2\t3\t3\t4").cardDefList, std::vector<int>{0}); // weapon
    EXPECT_EQ(card(header, "5\t1\t3\t3\t4").cardDefList, std::vector<int>{4}); // monster keeps it
    // For these kinds the cells 7 and 9 are both replaced by a single 1.
    for (int kind : {5, 6, 7, 8}) {
        CardData c = card(header, "5\t" + std::to_string(kind) + "\t7\t9\t0");
        EXPECT_EQ(c.cardPointList, std::vector<int>{1}) << kind;
        EXPECT_EQ(c.cardPointMaxList, std::vector<int>{1}) << kind;
    }
}

TEST(RecordReadingTest, CardTypeLabels) {
    struct Case {
        int kind, subType, label, preview;
    };
    // Kinds 1 to 6 have a preview id but a label of 0. Kind 7 chooses by subtype, 0 to 107, 1 to
    // 108 and 2 to 111, and an unknown subtype 3 gives 0 for both. Kind 9 ignores the difference
    // and uses 109 twice.
    const Case cases[] = {{1, 0, 0, 101}, {2, 0, 0, 102}, {3, 0, 0, 103}, {4, 0, 0, 104}, {5, 0, 0, 105},
                          {6, 0, 0, 106}, {7, 0, 107, 107}, {7, 1, 108, 108}, {7, 2, 111, 111}, {7, 3, 0, 0},
                          {9, 0, 109, 109}, {0, 0, 0, 0}, {10, 0, 0, 0}};
    for (const Case& c : cases) {
        CardData data;
        data.cardType = static_cast<CardType>(c.kind);
        data.cardSubType = c.subType;
        EXPECT_EQ(data.cardTypeNameId(), c.label) << c.kind << "/" << c.subType;
        EXPECT_EQ(data.cardTypeNamePreviewId(), c.preview) << c.kind << "/" << c.subType;
    }
}

TEST(RecordReadingTest, CopiesAreIndependent) {
    CardData original = card("\tcardType\tcardLife_Init", "5\t1\t2|3");
    std::unique_ptr<BaseDataClass> copy = original.copy();
    // copy() returns a base pointer; the cast proves that the object behind it is a full CardData
    // and not a sliced base.
    auto* cardCopy = dynamic_cast<CardData*>(copy.get());
    ASSERT_NE(cardCopy, nullptr);
    // Writing through the copy would show up in the original if the two shared their list.
    cardCopy->cardLifeList[0] = 99;
    EXPECT_EQ(original.cardLifeList, (std::vector<int>{2, 3}));
    EXPECT_EQ(cardCopy->id, 5);
}

TEST(RecordReadingTest, SkillKindLists) {
    // The -1 stands for a whole range of kinds, from Player to Boss, while 1|2 names two kinds one
    // by one. The size is asserted first because front() and back() need a filled list.
    auto skill = readRecord<CardSkillData>(
        "CardSkillParm", lines({"\tactionScType\tactionTgType\teftTargetType", "5\t-1\t1|2\t"}), 5);
    ASSERT_EQ(skill.actionScTypes.size(), 11u);
    EXPECT_EQ(skill.actionScTypes.front(), CardType::Player);
    EXPECT_EQ(skill.actionScTypes.back(), CardType::Boss);
    EXPECT_EQ(skill.actionTgTypes, (std::vector<CardType>{CardType::Monster, CardType::Weapon_F}));
    EXPECT_EQ(skill.eftTargetTypes, (std::vector<CardType>{CardType::Player})); // an empty cell reads 0
}

TEST(RecordReadingTest, LootMarksAndLevels) {
    struct Case {
        std::string randMark;
        std::string mark;
        int level;
    };
    // The digits at the end are the level and the rest is the mark: "C10" gives C and 10, not 1.
    // Without digits the level is 0.
    const Case cases[] = {{"B2", "B", 2}, {"alternate", "alternate", 0}, {"A", "A", 0},
                          {"C10", "C", 10}, {"", "", 0},                 {"alternate3", "alternate", 3}};
    for (const Case& c : cases) {
        auto loot = readRecord<LootData>("LootParm", lines({"\trandMark\titems", "5\t" + c.randMark + "\t201|401"}), 5);
        EXPECT_EQ(loot.mark, c.mark) << c.randMark;
        EXPECT_EQ(loot.level, c.level) << c.randMark;
        EXPECT_EQ(loot.loot_list, (std::vector<int>{201, 401}));
    }
}

TEST(RecordReadingTest, DeskAndBossPoolsDropZeros) {
    // A blank cell reads as a single 0, and zeros are dropped, so it ends as an empty pool just
    // like the cell "0" of the boss below.
    auto desk = readRecord<DeskData>("DeskParm", lines({"\tcards_progress\tcards_loop", "5\t101|0|301\t"}), 5);
    EXPECT_EQ(desk.enemyCardList, (std::vector<int>{101, 301}));
    EXPECT_TRUE(desk.loopCardList.empty());
    auto boss = readRecord<BossData>("BossParm", lines({"\tcards_progress\tcards_loop", "5\t0\t0|201"}), 5);
    EXPECT_TRUE(boss.enemyCardList.empty());
    EXPECT_EQ(boss.loopCardList, std::vector<int>{201});
}

TEST(RecordReadingTest, SightsAndScreenEffects) {
    auto sight = readRecord<SightData>("SightParm", lines({"\trandom_movs\trandom_sec", "2003\ta|b\t4"}), 2003);
    // 2 and 3 combine to 2003, the id of the row read above.
    EXPECT_EQ(SightData::rowIdOf(2, 3), 2003);
    EXPECT_EQ(sight.random_mov_list, (std::vector<std::string>{"a", "b"}));
    // A single number sets both ends of the range, so the argument makes no difference: 0 and 1
    // both give 4.
    EXPECT_FLOAT_EQ(sight.GetNewCDSec(0.f), 4.f);
    EXPECT_FLOAT_EQ(sight.GetNewCDSec(1.f), 4.f);
    // The larger bound comes first here; the draws must still lie between 3 and 6.
    auto ranged = readRecord<SightData>("SightParm", lines({"\trandom_sec", "1000\t6|3"}), 1000);
    // A fixed seed makes RandomSync produce the same sequence on every run.
    RandomSync::seed(7);
    for (int i = 0; i < 50; ++i) {
        float seconds = ranged.GetNewCDSec();
        EXPECT_GE(seconds, 3.f);
        EXPECT_LE(seconds, 6.f);
    }

    auto effect = readRecord<PostProcessData>("PostProcessParm", lines({"\ttype\tpara", "1\tOverlay\t{\"delay\":2}"}), 1);
    EXPECT_EQ(effect.configClassName(), "OverlayPostConfig");
    EXPECT_EQ(effect.objectClassName(), "OverlayPostObject");
    EXPECT_FLOAT_EQ(effect.paraValues["delay"].toFloat(), 2.f);
    // A type without classes of its own falls back to the base config, and a para that is JSON but
    // not an object leaves the values unset.
    auto odd = readRecord<PostProcessData>("PostProcessParm", lines({"\ttype\tpara", "1\tGlow\t[1]"}), 1);
    EXPECT_EQ(odd.configClassName(), "BasePostProcessConfig");
    EXPECT_TRUE(odd.paraValues.isNone());
}

TEST(RecordReadingTest, EventLightColours) {
    auto orange = CardEventData::parseHtmlColor("#FF8800");
    ASSERT_TRUE(orange);
    EXPECT_FLOAT_EQ(orange->r, 1.f);
    EXPECT_FLOAT_EQ(orange->b, 0.f);
    EXPECT_FLOAT_EQ(orange->a, 1.f);
    // The leading # is optional, and eight digits carry the alpha in the last two: 80 is 128,
    // about 0.502 of 255. With six digits alpha is 1.
    auto translucent = CardEventData::parseHtmlColor("00ff0080");
    ASSERT_TRUE(translucent);
    EXPECT_NEAR(translucent->a, 128.f / 255.f, 1e-6);
    // Three-digit shorthand, digits outside hex and a count of seven are refused rather than
    // guessed at.
    for (const char* bad : {"", "0", "#FFF", "#GG0000", "#FF00001"}) EXPECT_FALSE(CardEventData::parseHtmlColor(bad)) << bad;
}

TEST(RecordReadingTest, SettingsDefaultsReadOnlyBasicColumns) {
    ParmTable table = ParmTableReader::read(lines({"\tcardNameId\tcardSkill1_isDefault", "1\t7\t1"}), "CardParm", "CardParm.tsv");
    RowReader reader(table, table.rowOrThrow(1));
    CardData data;
    LogCapture capture;
    // The Basic set has no conversion for bool: the cell 1 is skipped with a warning that names
    // the type, and the member stays false, whereas readRow turns the same cell into true.
    reader.readColumns(data, RowReader::Conversions::Basic);
    EXPECT_EQ(data.cardNameId, 7);
    EXPECT_FALSE(data.cardSkill1_isDefault);
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "fieldInfo.FieldType不存在，需要加枚举？FieldType：bool"));
}
