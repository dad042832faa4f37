/*
 * Checks that a battle in progress can be saved, stored and resumed. A snapshot is taken from a
 * table of cards and held by the process data handler, the next update writes it to the key-value
 * store as JSON, and a restarted store reads it back into records. A fake table supplies the cards
 * to save and records what a resume puts on it, so both directions compare as plain card records.
 * The handler and the store are shared through singletons, so the order of take, update and
 * restart decides what a test sees.
 */
#include "SaveTestFixture.h"

#include "data/BattleSnapshot.h"
#include "data/MainData.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace QuillFrameWork;

namespace {

// One frame at 60 frames a second. A single update of this length is enough for a pending snapshot
// to reach the store.
constexpr float kFrame = 1.f / 60.f;

// Builds a record in one expression so that expected cards read as a row. The default loot mark is
// no mark at all, which is a different value from an empty text, and group 0 stands for a card
// that is not a boss.
CardCacheData card(int id, SlotName slot, int life, int point, int maxPoint, int defence, int level,
                   std::optional<std::string> lootMark = std::nullopt, int lootLevel = 0, int bossGroupId = 0) {
    CardCacheData c;
    c.id = id;
    c.slotName = slot;
    c.life = life;
    c.point = point;
    c.maxPoint = maxPoint;
    c.defence = defence;
    c.level = level;
    c.tempLootMark = std::move(lootMark);
    c.tempLootLevel = lootLevel;
    c.bossGroupId = bossGroupId;
    return c;
}

// A table of five cards, the last the boss; it records what a resume asks of it.
class FakeTable : public IBattleSnapshotTable {
public:
    FakeTable() {
        // The positions matter to the tests: index 1 is the card whose saved map gets spoiled,
        // index 2 carries the loot mark, and index 4 is the boss of group 1. Move a card and those
        // indices must move with it.
        cards = {card(1, SlotName::heart, 5, 9, 10, 0, 0), card(21, SlotName::handL_empty, 1, 0, 0, 0, 0),
                 card(201, SlotName::handR, 1, 3, 3, 1, 1, "chest", 2), card(101, SlotName::room1, 2, 6, 8, 0, 2),
                 card(1001, SlotName::boss, 2, 14, 20, 2, 1, std::nullopt, 0, 1)};
    }
    ValueList getCardCacheMaps() override {
        ValueList maps;
        // The flag is true for the card in the boss slot alone, and it decides whether the map
        // gets a bossGroupId key.
        for (const CardCacheData& c : cards) maps.push_back(Value(c.toCacheMap(c.slotName == SlotName::boss)));
        return maps;
    }
    void setCurrentOrder(int value) override { order = value; }
    // The parameters come by value, so looking up a key with [] cannot change the caller's map. A
    // missing record makes the ASSERT leave this method early: the card is then absent from added,
    // and the test goes on.
    void addCardFromSnapshot(const CardData& data, SlotName slot, int level, ValueMap parameters) override {
        const CardCacheData* cache = parameters["cacheData"].toObject<CardCacheData>();
        ASSERT_NE(cache, nullptr);
        EXPECT_EQ(cache->slotName, slot);
        EXPECT_EQ(cache->level, level);
        EXPECT_EQ(cache->id, data.id);
        added.push_back(*cache);
        const ValueList* phases = parameters["groupDataList"].asList();
        // -1 records that no phase list was passed at all, which keeps that case apart from a list
        // of length 0.
        bossPhaseCounts.push_back(phases ? static_cast<int>(phases->size()) : -1);
        if (phases) firstPhase = phases->front().toObject<BossData>();
    }

    std::vector<CardCacheData> cards;
    // -1 means that no step was set. The tests of a dropped snapshot rely on it to show that the
    // table was left alone.
    int order = -1;
    std::vector<CardCacheData> added;
    std::vector<int> bossPhaseCounts;
    // Not owned: it points at a phase record that lives elsewhere, so a test can compare addresses
    // and not just contents.
    BossData* firstPhase = nullptr;
};

class SnapshotTest : public QuillTest::SaveTestFixture {
protected:
    // Looked up through the singleton on each call, so a test does not hold on to a handler from
    // before a restart.
    BattleProcessDataHandler& handler() { return *DataBaseManager::Instance().processDataHandler(); }
    // Parses what is really in the store, not what the handler holds in memory. Anything that does
    // not parse to a map comes back as an empty map, so "nothing stored yet" is simply empty().
    ValueMap storedProgress() {
        Value parsed = Value::fromJson(QuillHost::KeyValueStore::instance().GetString("battleProgress"));
        return parsed.asMap() ? *parsed.asMap() : ValueMap();
    }
    // Copies the records out from behind their pointers, so that a comparison with the table's
    // cards is by value.
    static std::vector<CardCacheData> recordsOf(BattleProgressData& data) {
        std::vector<CardCacheData> out;
        for (const auto& c : data.getCacheDataList()) out.push_back(*c);
        return out;
    }
    FakeTable table;
};

TEST_F(SnapshotTest, AnAutoSaveIsStoredUnderItsSlotInTheNextFrame) {
    BattleSnapshot::take(handler(), 3, 4, table);
    // Taking a snapshot changes memory alone; the text appears in the store after the update
    // below.
    EXPECT_TRUE(storedProgress().empty());
    DataBaseManager::Instance().update(kFrame);

    ValueMap stored = storedProgress();
    EXPECT_EQ(stored["id"], Value(0));
    const Value& slot = stored["progressDataList"]["0"];
    EXPECT_EQ(slot["nowLevelID"], Value(3));
    EXPECT_EQ(slot["order"], Value(4));
    ASSERT_NE(slot["progressCacheList"].asList(), nullptr);
    const ValueList& cards = *slot["progressCacheList"].asList();
    ASSERT_EQ(cards.size(), 5u);
    for (size_t i = 0; i < cards.size(); ++i) {
        bool isBoss = i == 4;
        EXPECT_EQ(cards[i].asMap()->count("bossGroupId"), isBoss ? 1u : 0u) << i;
        // The nine keys are the fields that card() sets apart from bossGroupId, which makes ten
        // for the boss. Cards 0 and 2 both count nine, although just one of them has a loot mark,
        // so the mark's key is written even when it holds none.
        EXPECT_EQ(cards[i].asMap()->size(), isBoss ? 10u : 9u) << i;
    }
    EXPECT_EQ(cards[4]["bossGroupId"], Value(1));
    EXPECT_EQ(cards[2]["tempLootMark"], Value("chest"));
    EXPECT_TRUE(cards[0]["tempLootMark"].isNone());
}

TEST_F(SnapshotTest, ASnapshotReadBackAfterARestartGivesEqualRecords) {
    BattleSnapshot::take(handler(), 1, 4, table);
    DataBaseManager::Instance().update(kFrame);

    // The update has to come before this, since the restarted handler knows nothing but what the
    // store holds.
    DataBaseManager& restarted = restartModuleStore();
    BattleProgressData* data = restarted.processDataHandler()->getProgressData(1);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 0);
    EXPECT_EQ(data->nowLevelID, 1);
    EXPECT_EQ(data->order, 4);
    EXPECT_EQ(recordsOf(*data), table.cards);
}

TEST_F(SnapshotTest, EachKindOfLevelHasItsOwnSlotAndANewSnapshotReplacesTheOld) {
    BattleSnapshot::take(handler(), 3, 4, table);
    // Two cards instead of five, so that the size of a list tells which snapshot it came from.
    table.cards.resize(2);
    BattleSnapshot::take(handler(), 102, 2, table);
    ASSERT_NE(handler().getProgressData(3), nullptr);
    EXPECT_EQ(handler().getProgressData(3)->nowLevelID, 3);
    EXPECT_EQ(handler().getProgressData(3)->progressCacheList.size(), 5u);
    // The level passed in picks the slot, not an exact match: 101 finds the snapshot of level 102
    // because both use slot 1. Levels 3 and 5 share slot 0 in the same way, which is why the
    // snapshot of level 5 replaces the one of level 3.
    EXPECT_EQ(handler().getProgressData(101)->nowLevelID, 102);

    BattleSnapshot::take(handler(), 5, 1, table);
    EXPECT_EQ(handler().getProgressData(3)->nowLevelID, 5);
    EXPECT_EQ(handler().getProgressData(3)->progressCacheList.size(), 2u);

    // Winning level 5 empties slot 0 and leaves slot 1 as it was. The stored text follows after
    // another update, so it is read after that.
    BattleSnapshot::clearOnVictory(handler(), 5);
    EXPECT_EQ(handler().getProgressData(5), nullptr);
    EXPECT_NE(handler().getProgressData(102), nullptr);
    DataBaseManager::Instance().update(kFrame);
    EXPECT_EQ(storedProgress()["progressDataList"].asMap()->count("0"), 0u);
    EXPECT_EQ(storedProgress()["progressDataList"].asMap()->count("1"), 1u);

    handler().clearAllProgressData();
    EXPECT_TRUE(handler().progressDatas.empty());
}

TEST_F(SnapshotTest, ResumingSetsTheStepAndAddsTheSavedCardsInOrder) {
    BattleSnapshot::take(handler(), 1, 4, table);
    FakeTable resumed;
    BattleResume result = BattleSnapshot::resume(handler(), 1, resumed);
    EXPECT_TRUE(result.resumed);
    ASSERT_NE(result.currentDesk, nullptr);
    // Step 4 of level 1 is the desk record with id 14. The resume hands back that record and not
    // just its number.
    EXPECT_EQ(result.currentDesk->id, 14);
    EXPECT_EQ(resumed.order, 4);
    EXPECT_EQ(resumed.added, table.cards);
    // Only the boss card gets its group's phase list.
    EXPECT_EQ(resumed.bossPhaseCounts, (std::vector<int>{-1, -1, -1, -1, 2}));
    // Compares pointers: the phases handed to the table must be the boss group's own records, not
    // copies.
    EXPECT_EQ(resumed.firstPhase, MainData::Instance().findBossGroup(1)->front());
}

TEST_F(SnapshotTest, WhatIsNotResumed) {
    struct Case {
        const char* what;
        int savedLevel, savedOrder;
        size_t cards;
        // The level a resume is asked for. Saved 2 and started 1 share slot 0 but differ as
        // levels, so the snapshot is refused; started 102 looks in slot 1, where nothing was
        // saved.
        int startedLevel;
        bool resumed;
        bool hasDesk;
    };
    const Case cases[] = {
        {"the same level", 1, 4, 5, 1, true, true},
        {"another level in the slot", 2, 1, 5, 1, false, false},
        {"no cards", 1, 4, 0, 1, false, false},
        {"a step the level lacks: dropped, not won", 1, 40, 5, 1, false, false},
        {"nothing saved in this slot", 1, 4, 5, 102, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler().clearAllProgressData();
        FakeTable saved;
        saved.cards.resize(c.cards);
        BattleSnapshot::take(handler(), c.savedLevel, c.savedOrder, saved);
        FakeTable resumed;
        BattleResume result = BattleSnapshot::resume(handler(), c.startedLevel, resumed);
        EXPECT_EQ(result.resumed, c.resumed);
        EXPECT_EQ(result.currentDesk != nullptr, c.hasDesk);
        // A refused resume must not have put down a single card, whatever the reason was.
        EXPECT_EQ(resumed.added.size(), c.resumed ? c.cards : 0u);
    }
}

// A snapshot saved before the tables changed (or edited by hand) is dropped
// with a warning: the level starts afresh rather than on a half table.
TEST_F(SnapshotTest, ASnapshotThatDoesNotFitTheTablesIsDroppedWithAWarning) {
    struct Case {
        const char* what;
        int order;
        // Null leaves the saved cards as they are, for the case where the step number alone is at
        // fault.
        const char* key;
        Value value;
        const char* logged;
    };
    const Case cases[] = {
        {"a step the level lacks", 40, nullptr, Value(), "step 40 is not a step of level 1"},
        {"a card without a record", 4, "id", Value(777), "777 has no card record"},
        {"a card in no slot", 4, "slotName", Value(0), "is in no slot"},
        {"a card in an unknown slot", 4, "slotName", Value(55), "is in no slot"},
        {"a number written as text", 4, "life", Value("5"), "\"life\" is \"5\""},
        {"a boss group that does not exist", 4, "bossGroupId", Value(55), "boss group 55"},
        {"a loot mark that is a number", 4, "tempLootMark", Value(3), "\"tempLootMark\" is 3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        handler().clearAllProgressData();
        BattleSnapshot::take(handler(), 1, c.order, table);
        // Spoils the second card inside the handler's own data, without a trip through the store.
        // The first card stays valid, so finding added empty below shows that the whole list is
        // checked before any card is placed.
        if (c.key) (*handler().getProgressData(1)->progressCacheList[1].asMap())[c.key] = c.value;
        // Opened after the take, so the warning it finds comes from the resume.
        LogCapture capture;
        FakeTable resumed;
        BattleResume result = BattleSnapshot::resume(handler(), 1, resumed);
        EXPECT_FALSE(result.resumed);
        EXPECT_TRUE(resumed.added.empty());
        EXPECT_EQ(resumed.order, -1);
        EXPECT_EQ(handler().getProgressData(1), nullptr) << "the slot is cleared";
        EXPECT_TRUE(capture.contains(LogLevel::Warning, c.logged));
    }
}

TEST_F(SnapshotTest, TheStoredFormReadsIntoRecords) {
    std::ifstream in(std::string(QUILL_TEST_FIXTURES) + "/saves/battleProgress.json");
    std::stringstream text;
    text << in.rdbuf();
    QuillHost::KeyValueStore::instance().SetString("battleProgress", text.str());
    ASSERT_TRUE(QuillHost::KeyValueStore::instance().Save());

    LogCapture capture;
    DataBaseManager& manager = restartModuleStore();
    // The file holds an entry under the key "slot", which is not a number. It is skipped with an
    // error and the other two entries still load.
    EXPECT_TRUE(capture.contains(LogLevel::Error, "\"slot\""));
    BattleProcessDataHandler& read = *manager.processDataHandler();
    EXPECT_EQ(read.progressDatas.size(), 2u);
    BattleProgressData* ordinary = read.getProgressData(1);
    ASSERT_NE(ordinary, nullptr);
    EXPECT_EQ(ordinary->order, 4);
    EXPECT_EQ(recordsOf(*ordinary),
              (std::vector<CardCacheData>{card(1, SlotName::heart, 5, 9, 10, 0, 0),
                                          card(201, SlotName::handL, 1, 3, 3, 1, 1, "chest", 2),
                                          card(1001, SlotName::boss, 2, 14, 20, 2, 1, std::nullopt, 0, 1)}));
    EXPECT_EQ(read.getProgressData(102)->nowLevelID, 102);
    EXPECT_TRUE(read.getProgressData(102)->progressCacheList.empty());

    // Written back, the records give the same text.
    read.toCache();
    manager.update(kFrame);
    Value again = Value::fromJson(QuillHost::KeyValueStore::instance().GetString("battleProgress"));
    Value expected = Value::fromJson(text.str());
    // The skipped entry does not come back when the records are written, so it is taken out of the
    // expected value. The comparison is between parsed values, so spacing in the file does not
    // matter.
    expected.asMap()->at("progressDataList").asMap()->erase("slot");
    EXPECT_EQ(again, expected);
}

// Unlike the key "slot" above, "7" and "-1" are whole numbers, but they lie outside the two slots.
// The good entry is listed among them to show that one bad key does not cost the rest.
TEST_F(SnapshotTest, ASlotOtherThanZeroOrOneIsSkippedWithAnError) {
    QuillHost::KeyValueStore::instance().SetString(
        "battleProgress", R"({"id":0,"progressDataList":{"7":{"nowLevelID":3,"order":1,"progressCacheList":[]},)"
                          R"("-1":{"nowLevelID":3,"order":1,"progressCacheList":[]},)"
                          R"("1":{"nowLevelID":102,"order":1,"progressCacheList":[]}}})");
    ASSERT_TRUE(QuillHost::KeyValueStore::instance().Save());
    LogCapture capture;
    DataBaseManager& manager = restartModuleStore();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "skipped the snapshot \"7\""));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "skipped the snapshot \"-1\""));
    EXPECT_EQ(manager.processDataHandler()->progressDatas.size(), 1u);
    EXPECT_NE(manager.processDataHandler()->getProgressData(102), nullptr);
}

TEST(CardCacheDataTest, MissingKeysReadAsZeroAndTheLootMarkAsNone) {
    CardCacheData c;
    // The old values are set first so that the test can tell a reset from a field left untouched:
    // life must go from 4 to 0 and the mark from "old" to none. Slot number 10 reads as room1.
    c.tempLootMark = "old";
    c.life = 4;
    c.initialize(ValueMap{{"id", 5}, {"slotName", 10}});
    EXPECT_EQ(c, card(5, SlotName::room1, 0, 0, 0, 0, 0));
}

} // namespace
