/*
 * Checks how the greedy bot ranks drags and loot, and that both bots answer what a session is
 * waiting for. The helpers build the table before a drag, the preview of what the drag does, and
 * the card records from which the outlook works out lunges. Scores are compared with each other,
 * so weights may change while the ranking holds; the one fixed mark is kLosesHeart + 100, the
 * ceiling for a drag that costs the heart. Tests that go through next() fill a FakeSession with
 * the same table, drags, previews or records that the scoring functions take directly.
 */
#include "RunFakeSession.h"

#include "tools/Bot.h"
#include "tools/GreedyBot.h"
#include "tools/TableOutlook.h"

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
    // Id and point must agree with recordOf(), which gives a lunge clock to 1101 alone.
    t.slots[SlotName::room1] = card(1101, "Monster", 3);
    t.slots[SlotName::room2] = card(4001, "Drug", 4);
    return t;
}

// Holds only the cards a drag touches. An entry starts with the point and the life left, and its
// flag says the card is gone: {7, 1, 0, false} is a heart at 7, {0, 0, 0, true} a card used up or
// killed.
DragPreview predicts(std::initializer_list<std::pair<SlotName, PreviewCard>> cards) {
    DragPreview p;
    for (auto& [slot, c] : cards) p.cards[slot] = c;
    return p;
}

} // namespace

// Records of the cards above: the monster lunges every 3 player actions.
std::optional<CardRecordInfo> recordOf(int id) {
    CardRecordInfo r;
    r.id = id;
    if (id == 1101) {
        r.type = CardType::Monster;
        r.point = 3;
        r.actionCount = 3;
    }
    // Other ids still get a record, with nothing but the id filled in, so a lookup here never
    // comes back empty.
    return r;
}

// With the heart at 3, the bare-handed fight against the monster of 3 ends at 0, while the drug of
// 4 brings it to 7. The scores are checked first, then the choice the bot makes from them.
TEST(BotChoiceTest, GreedyNeverPicksADragThatLosesTheHeartWhileAnotherExists) {
    TableState t = table(3);
    DragOption fight{SlotName::handL_empty, SlotName::room1, CardEventType::BeAtked};
    DragOption heal{SlotName::heart, SlotName::room2, CardEventType::Heal};
    auto dies = predicts({{SlotName::heart, {0, 0, 0, true}}, {SlotName::room1, {0, 0, 0, true}}});
    auto healed = predicts({{SlotName::heart, {7, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_LE(GreedyBot::scoreDrag(t, fight, dies), GreedyBot::kLosesHeart + 100);
    EXPECT_GT(GreedyBot::scoreDrag(t, heal, healed), GreedyBot::scoreDrag(t, fight, dies));

    // The same two drags again, now through next(). Previews are filed under the pair of slots, so
    // each key has to repeat its drag's from and onto. The losing drag is listed first, so taking
    // the first legal one would not pass.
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

TEST(BotChoiceTest, GreedyCountsTheLungesItsActionSetsOff) {
    // The monster's clock runs out with the next action: a heal of 1 leaves
    // the heart of 3 at 1 after its lunge of 3, a strike that kills it
    // keeps the heart at 3, and with the heart at 2 a heal of 0 loses it.
    TableState t = table(3);
    // Two actions are already counted and the record says 3, so the drag being weighed is the one
    // that sets off the lunge.
    t.slots[SlotName::room1].round = 2;
    t.slots[SlotName::handL] = card(2001, "Weapon_F", 3);
    DragOption strike{SlotName::handL_empty, SlotName::room1, CardEventType::Atk};
    DragOption heal{SlotName::heart, SlotName::room2, CardEventType::Heal};
    auto killed = predicts({{SlotName::room1, {0, 0, 0, true}}, {SlotName::handL, {0, 0, 0, true}}});
    auto healed = predicts({{SlotName::heart, {4, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});

    // The preview shows the heal alone and the outlook adds the lunge: 4 - 3 = 1. The heart's
    // value comes from the preview, not from the drug's own 4 points, which would leave 3 + 4 - 3
    // = 4.
    TableState afterHeal = TableOutlook::after(t, heal, healed, recordOf);
    EXPECT_EQ(afterHeal.slots.at(SlotName::heart).point, 1);
    EXPECT_FALSE(afterHeal.slots.count(SlotName::room1)) << "a one-layer monster is spent by its lunge";
    EXPECT_GT(GreedyBot::scoreDrag(t, strike, killed, recordOf), GreedyBot::scoreDrag(t, heal, healed, recordOf));

    // The preview still shows a living heart at 2; only the lunge of 3 that follows brings it
    // down. The score must therefore rest on the table after the lunge, not on the preview.
    t.slots[SlotName::heart].point = 2;
    auto noHeal = predicts({{SlotName::heart, {2, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_LE(GreedyBot::scoreDrag(t, heal, noHeal, recordOf), GreedyBot::kLosesHeart + 100);
    // Without the record the clock is unknown and nothing lunges.
    EXPECT_GT(GreedyBot::scoreDrag(t, heal, noHeal), GreedyBot::kLosesHeart + 100);
}

// The same two drags are ranked on two tables that differ only in the heart. At 10 of 10 the drug
// is spent for nothing, so taking the weapon wins; at 3 the heal to 7 wins.
TEST(BotChoiceTest, GreedyHealsWhenLowNotWhenFull) {
    DragOption heal{SlotName::heart, SlotName::room2, CardEventType::Heal};
    DragOption take{SlotName::handL_empty, SlotName::room3, CardEventType::Catch};
    TableState full = table(10);
    full.slots[SlotName::room3] = card(2001, "Weapon_F", 3);
    auto wasted = predicts({{SlotName::heart, {10, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_GT(GreedyBot::scoreDrag(full, take, std::nullopt), GreedyBot::scoreDrag(full, heal, wasted));
    // Copied from the full table so that the weapon in room3 is still there to compete with the
    // heal.
    TableState low = full;
    low.slots[SlotName::heart].point = 3;
    auto healed = predicts({{SlotName::heart, {7, 1, 0, false}}, {SlotName::room2, {0, 0, 0, true}}});
    EXPECT_GT(GreedyBot::scoreDrag(low, heal, healed), GreedyBot::scoreDrag(low, take, std::nullopt));
}

TEST(BotChoiceTest, GreedyTakesToolsIntoAFreeHandAndStrikesWhereTheBlowIsNotWasted) {
    TableState t = table(10);
    t.slots[SlotName::room3] = card(2001, "Weapon_F", 3);
    t.slots[SlotName::room3].life = 2;
    DragOption take{SlotName::handL_empty, SlotName::room3, CardEventType::Catch};
    DragOption eat{SlotName::mouth, SlotName::room3, CardEventType::Destory};
    EXPECT_GT(GreedyBot::scoreDrag(t, take, std::nullopt), GreedyBot::scoreDrag(t, eat, std::nullopt));
    // A take needs neither preview nor records: the outlook itself moves the card. The drag starts
    // at handL_empty, but the card ends up in handL, the slot for what the hand holds.
    TableState after = TableOutlook::after(t, take, std::nullopt, nullptr);
    EXPECT_EQ(after.slots.at(SlotName::handL).id, 2001);
    EXPECT_FALSE(after.slots.count(SlotName::room3));

    // A blow of 3 on a worry of 3 rather than on one of 1.
    TableState held = table(10);
    held.slots[SlotName::handL] = card(2001, "Weapon_F", 3);
    held.slots[SlotName::handL].life = 2;
    held.slots[SlotName::room3] = card(1102, "Monster", 1);
    DragOption big{SlotName::handL_empty, SlotName::room1, CardEventType::Atk};
    DragOption small{SlotName::handL_empty, SlotName::room3, CardEventType::Atk};
    // In both previews the tool keeps its 3 points and drops from 2 lives to 1, so the price is
    // equal and only the worry removed, 3 points or 1, can decide.
    auto bigDown = predicts({{SlotName::room1, {0, 0, 0, true}}, {SlotName::handL, {3, 1, 0, false}}});
    auto smallDown = predicts({{SlotName::room3, {0, 0, 0, true}}, {SlotName::handL, {3, 1, 0, false}}});
    EXPECT_GT(GreedyBot::scoreDrag(held, big, bigDown), GreedyBot::scoreDrag(held, small, smallDown));
}

// The answer is a button, not an index: 1 takes nothing, and offer i, counted from 0, is button i
// + 2. A full heart picks the last weapon (2 + 2 = 4), a heart of 2 picks the drug (0 + 2 = 2),
// and an empty list gives 1.
TEST(BotChoiceTest, GreedyLootIsWhatTheBodyGainsMostFrom) {
    const std::vector<std::optional<CardRecordInfo>> offers{
        CardRecordInfo{4001, CardType::Drug, 5, 5, 1},
        CardRecordInfo{2001, CardType::Weapon_F, 3, 3, 1},
        CardRecordInfo{2005, CardType::Weapon_F, 6, 6, 2},
    };
    EXPECT_EQ(GreedyBot::chooseOffer(table(10), offers), 4);
    EXPECT_EQ(GreedyBot::chooseOffer(table(2), offers), 2);
    EXPECT_EQ(GreedyBot::chooseOffer(table(10), {}), 1);

    // A mouth that strikes beats the plain one; one without a skill is worth nothing.
    CardRecordInfo tongue{6002, CardType::Mouth, 1, 1, 3};
    tongue.skills.push_back({602, 13, 2, QuillFrameWork::SkillConditionType::Drag_instead,
                             QuillFrameWork::CostType::LoseLife, QuillFrameWork::EffectTarget::Target});
    const CardRecordInfo plain{6001, CardType::Mouth, 1, 1, 1};
    RecordLookup records = [&](int id) -> std::optional<CardRecordInfo> {
        if (id == tongue.id) return tongue;
        if (id == plain.id) return plain;
        return std::nullopt;
    };
    TableState t = table(10);
    // The body already has the plain mouth, 6001, so being offered it again gains nothing and the
    // answer is 1. The tongue, second in the list, is button 1 + 2 = 3.
    t.slots[SlotName::mouth] = card(6001, "Mouth", 1);
    EXPECT_EQ(GreedyBot::chooseOffer(t, {plain, tongue}, records), 3);
    EXPECT_EQ(GreedyBot::chooseOffer(t, {plain}, records), 1);

    FakeSession session;
    session.table = table(10);
    // The popup lists the ids in the order of the offers above, and the session's records supply
    // their details, so next() has to reach the same button 4 as the direct call.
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
    // An unknown name gives a null pointer, so callers must check before using the bot.
    EXPECT_EQ(Bot::make("clever", 1), nullptr);

    FakeSession session;
    session.drags = {{SlotName::heart, SlotName::room1, CardEventType::BeAtked},
                     {SlotName::handL_empty, SlotName::room2, CardEventType::Catch},
                     {SlotName::mouth, SlotName::room3, CardEventType::Destory}};
    auto bot = Bot::make("random", 42);
    // The three drags start from three different slots, so counting the starting slots counts the
    // drags chosen. If the draws are even, 60 of them miss one of three with a chance of about 3 *
    // (2/3)^60, far below one in a billion.
    std::set<SlotName> seen;
    for (int i = 0; i < 60; ++i) {
        BotMove move = bot->next(session);
        ASSERT_EQ(move.kind, BotMove::Kind::Drag);
        EXPECT_NE(std::find(session.drags.begin(), session.drags.end(), move.drag), session.drags.end());
        seen.insert(move.drag.from);
    }
    EXPECT_EQ(seen.size(), 3u);
    session.waiting = Awaited::CardChoice;
    // Button 2 is left out on purpose: a bot drawing from 1 up to some highest number, rather than
    // from the listed buttons, would sooner or later press it and break the set comparison.
    session.buttons = {1, 3};
    std::set<int> pressed;
    for (int i = 0; i < 40; ++i) pressed.insert(bot->next(session).button);
    EXPECT_EQ(pressed, (std::set<int>{1, 3}));
}
