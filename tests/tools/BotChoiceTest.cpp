#include "RunFakeSession.h"

#include "tools/Bot.h"
#include "tools/GreedyBot.h"

#include <gtest/gtest.h>

#include <set>

using namespace RunTest;
using QuillFrameWork::CardType;

namespace {

// Heart 10/10 with an empty left hand, a monster of 3 in room1 and a drug in room2.
TableState table(int heartPoint = 10) {
    TableState t;
    t.state = "Deal";
    t.slots[SlotName::heart] = card(1, "Player", heartPoint, 10);
    t.slots[SlotName::handL_empty] = card(21, "EmptyHand", 0);
    t.slots[SlotName::room1] = card(1101, "Monster", 3);
    t.slots[SlotName::room2] = card(4001, "Drug", 4);
    return t;
}

DragPreview predicts(std::initializer_list<std::pair<SlotName, PreviewCard>> cards) {
    DragPreview p;
    for (auto& [slot, c] : cards) p.cards[slot] = c;
    return p;
}

} // namespace

TEST(BotChoiceTest, GreedyNeverPicksADragThatLosesTheHeartWhileAnotherExists) {
    TableState t = table(3);
    DragOption fight{SlotName::handL_empty, SlotName::room1, CardEventType::BeAtked};
    DragOption heal{SlotName::heart, SlotName::room2, CardEventType::Heal};
    auto dies = predicts({{SlotName::heart, {0, 0, 0, true}}, {SlotName::room1, {0, 0, 0, true}}});
    auto healed = predicts({{SlotName::heart, {7, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_LE(GreedyBot::scoreDrag(t, fight, dies), GreedyBot::kLosesHeart + 100);
    EXPECT_GT(GreedyBot::scoreDrag(t, heal, healed), GreedyBot::scoreDrag(t, fight, dies));

    FakeSession session;
    session.table = t;
    session.drags = {fight, heal};
    session.previews[{fight.from, fight.onto}] = dies;
    session.previews[{heal.from, heal.onto}] = healed;
    GreedyBot bot;
    BotMove move = bot.next(session);
    ASSERT_EQ(move.kind, BotMove::Kind::Drag);
    EXPECT_EQ(move.drag, heal);
}

TEST(BotChoiceTest, GreedyWeighsKillsAgainstHeartLossAndHealsMoreWhenLow) {
    TableState t = table(10);
    DragOption takeHit{SlotName::handL_empty, SlotName::room1, CardEventType::BeAtked};
    DragOption heal{SlotName::heart, SlotName::room2, CardEventType::Heal};
    // Taking the monster's 3 to clear it, against a heal that is wasted on a full heart.
    auto hit = predicts({{SlotName::heart, {7, 1, 0, false}}, {SlotName::room1, {0, 0, 0, true}}});
    auto wasted = predicts({{SlotName::heart, {10, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_GT(GreedyBot::scoreDrag(t, takeHit, hit), GreedyBot::scoreDrag(t, heal, wasted));
    // Low on life the same heal of 4 is worth more than the fight.
    TableState low = table(4);
    auto lowHit = predicts({{SlotName::heart, {1, 1, 0, false}}, {SlotName::room1, {0, 0, 0, true}}});
    auto lowHeal = predicts({{SlotName::heart, {8, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_GT(GreedyBot::scoreDrag(low, heal, lowHeal), GreedyBot::scoreDrag(low, takeHit, lowHit));
}

TEST(BotChoiceTest, GreedyTakesWeaponsAndBetterOnes) {
    TableState t = table(10);
    t.slots[SlotName::room3] = card(2001, "Weapon_F", 5);
    DragOption take{SlotName::handL_empty, SlotName::room3, CardEventType::Catch};
    DragOption eat{SlotName::mouth, SlotName::room2, CardEventType::Destory};
    EXPECT_GT(GreedyBot::scoreDrag(t, take, std::nullopt), GreedyBot::scoreDrag(t, eat, std::nullopt));
    t.slots[SlotName::handL] = card(2002, "Weapon_F", 2);
    DragOption better{SlotName::handL_empty, SlotName::room3, CardEventType::ChangeWeapon};
    EXPECT_GT(GreedyBot::scoreDrag(t, better, std::nullopt), 0.0);
    t.slots[SlotName::handL].point = 7;
    EXPECT_LT(GreedyBot::scoreDrag(t, better, std::nullopt), 0.0);
}

TEST(BotChoiceTest, GreedyLootIsADrugWhenLowElseTheStrongestWeapon) {
    const std::vector<std::optional<CardRecordInfo>> offers{
        CardRecordInfo{4001, CardType::Drug, 5, 5, 1},
        CardRecordInfo{2001, CardType::Weapon_F, 3, 3, 1},
        CardRecordInfo{2005, CardType::Weapon_F, 6, 6, 1},
    };
    EXPECT_EQ(GreedyBot::chooseOffer(table(10), offers), 4);
    EXPECT_EQ(GreedyBot::chooseOffer(table(2), offers), 2);
    EXPECT_EQ(GreedyBot::chooseOffer(table(10), {}), 1);
    EXPECT_EQ(GreedyBot::chooseOffer(table(10), {std::nullopt, CardRecordInfo{6002, CardType::Mouth, 1, 1, 1}}), 3);

    FakeSession session;
    session.table = table(10);
    session.table.popup = PopupState{"PopupUI_ChoiceCard", {4001, 2001, 2005}};
    session.waiting = Awaited::CardChoice;
    session.buttons = {1, 2, 3, 4};
    for (auto& o : offers) session.records[o->id] = *o;
    EXPECT_EQ(GreedyBot().next(session).button, 4);
}

TEST(BotChoiceTest, BothBotsGoOnWithTextsAndTheRandomBotStaysWithinTheLegalMoves) {
    for (const char* name : {"greedy", "random"}) {
        FakeSession session;
        session.waiting = Awaited::Talk;
        EXPECT_EQ(Bot::make(name, 1)->next(session).click, ScenarioStep::ClickTarget::Talk) << name;
        session.waiting = Awaited::Mask;
        EXPECT_EQ(Bot::make(name, 1)->next(session).kind, BotMove::Kind::Click) << name;
        EXPECT_EQ(Bot::make(name, 1)->next(session).click, ScenarioStep::ClickTarget::Mask) << name;
    }
    EXPECT_EQ(Bot::make("clever", 1), nullptr);

    FakeSession session;
    session.drags = {{SlotName::heart, SlotName::room1, CardEventType::BeAtked},
                     {SlotName::handL_empty, SlotName::room2, CardEventType::Catch},
                     {SlotName::mouth, SlotName::room3, CardEventType::Destory}};
    auto bot = Bot::make("random", 42);
    std::set<SlotName> seen;
    for (int i = 0; i < 60; ++i) {
        BotMove move = bot->next(session);
        ASSERT_EQ(move.kind, BotMove::Kind::Drag);
        EXPECT_NE(std::find(session.drags.begin(), session.drags.end(), move.drag), session.drags.end());
        seen.insert(move.drag.from);
    }
    EXPECT_EQ(seen.size(), 3u);
    session.waiting = Awaited::CardChoice;
    session.buttons = {1, 3};
    std::set<int> pressed;
    for (int i = 0; i < 40; ++i) pressed.insert(bot->next(session).button);
    EXPECT_EQ(pressed, (std::set<int>{1, 3}));
}
