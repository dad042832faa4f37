#include "RunFakeSession.h"

#include "tools/GreedyBot.h"
#include "tools/NextMoves.h"
#include "tools/TableOutlook.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace RunTest;
using QuillFrameWork::CardType;

namespace {

// Worries lunge every 4 actions, the boss every 5.
std::optional<CardRecordInfo> clocks(int id) {
    CardRecordInfo r;
    r.id = id;
    r.point = 3;
    r.actionCount = id == 10001 ? 5 : 4;
    return r;
}

TableState body(int heartPoint) {
    TableState t;
    t.state = "DealBoss";
    t.slots[SlotName::heart] = card(1, "Player", heartPoint, 10);
    t.slots[SlotName::handL_empty] = card(21, "EmptyHand", 1);
    t.slots[SlotName::handR_empty] = card(22, "EmptyHand", 1);
    return t;
}

bool anyTable(const std::vector<TableState>& tables, const std::function<bool(const TableState&)>& test) {
    return std::any_of(tables.begin(), tables.end(), test);
}

} // namespace

TEST(BotLookAheadTest, PlainMovesStrikeFightHealAndTakeByTheRules) {
    TableState t = body(5);
    t.slots[SlotName::handL] = card(2001, "Weapon_F", 3);
    t.slots[SlotName::room1] = card(1101, "Monster", 2);
    t.slots[SlotName::room1].life = 2;
    t.slots[SlotName::room2] = card(4001, "Drug", 4);
    t.slots[SlotName::room3] = card(2002, "Weapon_F", 2);
    t.slots[SlotName::room31] = card(1102, "Monster", 1);
    std::vector<TableState> next = NextMoves::after(t, clocks);

    // The tool takes a layer (the next starts at the record's 3) and is spent.
    EXPECT_TRUE(anyTable(next, [](const TableState& s) {
        return s.slots.count(SlotName::room1) && s.slots.at(SlotName::room1).life == 1 &&
               s.slots.at(SlotName::room1).point == 3 && !s.slots.count(SlotName::handL);
    }));
    // Bare-handed: the heart takes the worry's 2 and the worry loses a layer.
    EXPECT_TRUE(anyTable(next, [](const TableState& s) {
        return s.slots.at(SlotName::heart).point == 3 && s.slots.at(SlotName::room1).life == 1 &&
               s.slots.count(SlotName::handL);
    }));
    // A heal never goes past the heart's maximum.
    EXPECT_TRUE(anyTable(next, [](const TableState& s) { return s.slots.at(SlotName::heart).point == 9; }));
    // The free hand takes the tool, and the waiting worry moves up into room3.
    EXPECT_TRUE(anyTable(next, [](const TableState& s) {
        return s.slots.count(SlotName::handR) && s.slots.at(SlotName::handR).id == 2002 &&
               s.slots.count(SlotName::room3) && s.slots.at(SlotName::room3).id == 1102 &&
               !s.slots.count(SlotName::room31);
    }));
}

// The bot weighs the next moves in one scratch table that still holds
// whatever the last look-ahead left in it: each move must see its own table
// only, whatever came before.
TEST(BotLookAheadTest, MovesShownInAReusedScratchTableAreTheMovesOfTheTable) {
    TableState t = body(5);
    t.slots[SlotName::handL] = card(2001, "Weapon_F", 3);
    t.slots[SlotName::room1] = card(1101, "Monster", 2);
    t.slots[SlotName::room2] = card(4001, "Drug", 4);
    t.slots[SlotName::room3] = card(2002, "Weapon_F", 2);
    t.slots[SlotName::room31] = card(1102, "Monster", 1);
    TableState bossTable = body(9);
    bossTable.slots[SlotName::boss] = card(10001, "Boss", 6);
    bossTable.slots[SlotName::boss].skills = {{101, 2}, {103, 1}};
    bossTable.slots[SlotName::handR] = card(2003, "Weapon_F", 1);
    bossTable.popup = PopupState{"PopupUI_ChoiceCard", {1, 2, 3}};
    bossTable.windows = {"FightUI", "PopupUI_ChoiceCard"};

    // Copied over each other, whichever has more slots, a popup or skills.
    TableState into = bossTable;
    copyTableInto(t, into);
    EXPECT_EQ(into, t);
    copyTableInto(bossTable, into);
    EXPECT_EQ(into, bossTable);

    TableState scratch;
    for (const TableState* table : {&bossTable, &t, &bossTable, &t}) {
        std::vector<TableState> seen;
        NextMoves::forEachAfter(*table, clocks, scratch, [&](const TableState& next) { seen.push_back(next); });
        std::vector<TableState> fresh = NextMoves::after(*table, clocks);
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(seen, fresh);
    }
}

TEST(BotLookAheadTest, AShieldTakesAWholeBlowAndTheBossLayerClearsTheRooms) {
    TableState t = body(10);
    t.slots[SlotName::handL] = card(2001, "Weapon_F", 3);
    t.slots[SlotName::handL].life = 2;
    t.slots[SlotName::boss] = card(10001, "Boss", 3);
    t.slots[SlotName::boss].life = 2;
    t.slots[SlotName::boss].shielded = true;
    t.slots[SlotName::room1] = card(1101, "Monster", 3);

    std::vector<TableState> once = NextMoves::after(t, clocks);
    auto broken = std::find_if(once.begin(), once.end(), [](const TableState& s) {
        return !s.slots.at(SlotName::boss).shielded;
    });
    ASSERT_NE(broken, once.end());
    EXPECT_EQ(broken->slots.at(SlotName::boss).point, 3) << "the shield took the blow";
    // The second blow takes the boss's layer: its phase change shoots the rooms clear.
    std::vector<TableState> twice = NextMoves::after(*broken, clocks);
    EXPECT_TRUE(anyTable(twice, [](const TableState& s) {
        return s.slots.at(SlotName::boss).life == 1 && !s.slots.count(SlotName::room1);
    }));
}

TEST(BotLookAheadTest, GreedyHitsTheBossBeforeItsLungeRatherThanAWorryThatCanWait) {
    // The boss of 3 lunges with the next action; a blow of 3 takes its
    // layer (rooms cleared, no lunge). A worry of 3 far from its clock can wait.
    TableState t = body(4);
    t.slots[SlotName::handL] = card(2001, "Weapon_F", 3);
    t.slots[SlotName::boss] = card(10001, "Boss", 3);
    t.slots[SlotName::boss].life = 2;
    t.slots[SlotName::boss].round = 4;
    t.slots[SlotName::room1] = card(1101, "Monster", 3);
    DragOption boss{SlotName::handL_empty, SlotName::boss, CardEventType::Atk};
    DragOption worry{SlotName::handL_empty, SlotName::room1, CardEventType::Atk};
    DragPreview bossDown;
    bossDown.cards[SlotName::boss] = {3, 1, 0, false, 4};
    bossDown.cards[SlotName::handL] = {0, 0, 0, true};
    DragPreview worryDown;
    worryDown.cards[SlotName::room1] = {0, 0, 0, true};
    worryDown.cards[SlotName::handL] = {0, 0, 0, true};
    EXPECT_GT(GreedyBot::scoreDrag(t, boss, bossDown, clocks), GreedyBot::scoreDrag(t, worry, worryDown, clocks));
    TableState after = TableOutlook::after(t, worry, worryDown, clocks);
    EXPECT_EQ(after.slots.at(SlotName::heart).point, 1) << "the boss lunged for 3";
}

TEST(BotLookAheadTest, TheOutlookHealsByEatingWhenTheMouthSaysSo) {
    TableState t = body(5);
    t.slots[SlotName::mouth] = card(6001, "Mouth", 1);
    t.slots[SlotName::handL] = card(2001, "Weapon_F", 1);
    DragOption eat{SlotName::mouth, SlotName::handL_empty, CardEventType::Destory};
    CardRecordInfo lips;
    lips.id = 6001;
    lips.type = CardType::Mouth;
    lips.skills.push_back({601, 12, 1, QuillFrameWork::SkillConditionType::AnyByEat, QuillFrameWork::CostType::None,
                           QuillFrameWork::EffectTarget::Heart, true});
    RecordLookup records = [&](int id) -> std::optional<CardRecordInfo> {
        if (id == lips.id) return lips;
        return std::nullopt;
    };
    TableState after = TableOutlook::after(t, eat, std::nullopt, records);
    EXPECT_FALSE(after.slots.count(SlotName::handL)) << "the held tool is eaten";
    EXPECT_EQ(after.slots.at(SlotName::heart).point, 6);
    EXPECT_EQ(TableOutlook::after(t, eat, std::nullopt, nullptr).slots.at(SlotName::heart).point, 5);
}
