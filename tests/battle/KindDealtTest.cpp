// The dealt cards: monsters that strike when their rounds run out, what a
// beaten card offers, strangers, extra cards and poison.
#include "support/KindTestWorld.h"

#include "battle/CardBuff.h"
#include "battle/NPCCardObject.h"
#include "battle/PoisonBuffObject.h"

namespace KindTest {
namespace {

// Counts finished actions as the body tests do, but lays no body in SetUp, because one test needs
// a table without a heart. Every other test calls layBody() first. Time passes here by
// spendAction(): each call is one player action, and monsters with limited rounds count those.
class KindDealtTest : public KindWorld {
protected:
    void SetUp() override {
        KindWorld::SetUp();
        table->onCardObjectAutoActOverAction.add(this, [this] { ++countedActions; });
    }
    // One counted player action that touches nothing else: the mouth eats
    // a weapon laid in room3 for it.
    void spendAction() {
        // Needs a mouth on the table and room3 free, so the card under test has to lie elsewhere.
        CardObject* food = place(SlotName::room3, OneUseWeapon);
        ASSERT_NE(food, nullptr);
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(play(at(SlotName::mouth), food));
        ASSERT_TRUE(food->isOver);
    }
    // Needs a heart in its slot; there is no check for an empty one.
    int heartPoint() { return at(SlotName::heart)->activeData->cardPoint(); }
    int countedActions = 0;
};

TEST_F(KindDealtTest, ARoundLimitedMonsterStrikesTheHeartEachTimeItsRoundsRunOut) {
    layBody();
    CardObject* monster = place(SlotName::room1, SlowMonster);
    // Two actions pass quietly, then each further one brings a strike of 2: 10, 10, 8, 6. Both of
    // the monster's layers are paid by then, so it is over.
    const std::vector<int> heartAfterAction{10, 10, 8, 6};
    for (int expected : heartAfterAction) {
        spendAction();
        EXPECT_EQ(heartPoint(), expected) << "after " << countedActions << " actions";
    }
    EXPECT_TRUE(monster->isOver);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

TEST_F(KindDealtTest, AMonsterInAWaitingPlaceDoesNotCountRounds) {
    layBody();
    // room11 is a waiting place; the monster reaches room1 only by the move below.
    CardObject* monster = place(SlotName::room11, SlowMonster);
    for (int i = 0; i < 3; ++i) spendAction();
    EXPECT_EQ(monster->activeData->round, 0);
    EXPECT_EQ(heartPoint(), 10);
    ASSERT_TRUE(monster->tryMoveToNextSlotObject());
    ASSERT_TRUE(settle());
    EXPECT_EQ(monster->slotName(), SlotName::room1);
    for (int i = 0; i < 3; ++i) spendAction();
    // Three actions after arriving give the first strike, as for a monster laid in room1 from the
    // start. The three spent waiting were not carried over.
    EXPECT_EQ(heartPoint(), 8);
}

TEST_F(KindDealtTest, AMonsterWhoseRoundsRunOutWithoutAHeartDoesNothing) {
    // Only what spendAction() needs and a hand; no heart is laid.
    add(SlotName::handL_empty, HandL);
    add(SlotName::mouth, Mouth);
    CardObject* monster = place(SlotName::room1, SlowMonster);
    // Four actions would be enough for two strikes and the monster's end if there were a heart.
    for (int i = 0; i < 4; ++i) spendAction();
    EXPECT_EQ(countedActions, 4);
    EXPECT_FALSE(monster->isOver);
    // No layer is paid for a strike that found nobody.
    EXPECT_EQ(monster->activeData->cardLife(), 2);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

TEST_F(KindDealtTest, AOneLayerMonsterSpentByItsStrikeOffersItsLootBeforeItDies) {
    layBody();
    CardObject* monster = place(SlotName::room2, LootMonster);
    ASSERT_TRUE(play(at(SlotName::heart), monster));
    EXPECT_EQ(heartPoint(), 9);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].source, monster);
    // Noted when the offer was made. The monster's only layer is already spent, but it must not be
    // over until the choice is closed.
    EXPECT_FALSE(offers[0].sourceWasOver);
    ASSERT_EQ(offers[0].cards.size(), 1u);
    EXPECT_EQ(offers[0].cards[0]->id, Drug);
    EXPECT_EQ(offers[0].cards[0]->tempLootMark, "alternate");
    closeChoices();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(monster->isOver);
}

TEST_F(KindDealtTest, AnEmptyHandOnAChestIsStruckBeforeTheLootOpens) {
    layBody();
    // Stays -1 if the choice never opens, which no real result here could be mistaken for.
    int heartWhenOffered = -1;
    // Replaces the screen's choice so that the heart can be read at the very moment the loot
    // opens, not after all has settled.
    screen->openCardChoice = [this, &heartWhenOffered](CardObject*, std::vector<CardData*>, QueueActionObject* work,
                                                       CardObject*) {
        heartWhenOffered = heartPoint();
        // Ends the waiting work at once, in place of a later closeChoices(). Without it the table
        // would stay held by the choice.
        work->stop();
    };
    CardObject* chest = place(SlotName::room1, Chest);
    ASSERT_TRUE(play(leftHand(), chest));
    EXPECT_EQ(heartWhenOffered, 8);
    EXPECT_TRUE(chest->isOver);
    EXPECT_EQ(countedActions, 1);
}

TEST_F(KindDealtTest, AStrangerWithoutATalkLeavesCountingOneActionAndOffersItsReward) {
    layBody();
    CardObject* npc = place(SlotName::room3, SilentNpc);
    ASSERT_TRUE(play(at(SlotName::heart), npc));
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].source, npc);
    closeChoices();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(npc->isOver);
    EXPECT_EQ(countedActions, 1);
    // A stranger does not strike, so the heart keeps its 10.
    EXPECT_EQ(heartPoint(), 10);
}

TEST_F(KindDealtTest, AStrangerNobodyCanTalkWithLeavesAtOnce) {
    layBody();
    // The same card as in the next test, but here the test gives the screen no talk to open.
    auto* npc = dynamic_cast<NPCCardObject*>(place(SlotName::room3, TalkingNpc));
    ASSERT_NE(npc, nullptr);
    ASSERT_TRUE(play(leftHand(), npc));
    EXPECT_TRUE(npc->isOver);
    EXPECT_FALSE(npc->isInTalking);
    EXPECT_EQ(countedActions, 1);
    EXPECT_TRUE(offers.empty());
}

TEST_F(KindDealtTest, AStrangerTalksUntilTheScreenEndsTheTalkThenRewardsAndLeaves) {
    layBody();
    int talked = 0;
    // Stands in for the screen: it notes which talk was asked for and raises the flag that keeps
    // the talk going.
    screen->npcTalkingEvent = [this, &talked](int talkingEventID, MainCardProto*) {
        talked = talkingEventID;
        screen->isInTalking = true;
    };
    auto* npc = dynamic_cast<NPCCardObject*>(place(SlotName::room3, TalkingNpc));
    ASSERT_NE(npc, nullptr);
    // A drag and a fixed number of steps, because the table cannot settle while the talk lasts.
    drag(at(SlotName::heart), npc);
    step(30);
    EXPECT_EQ(talked, 10);
    EXPECT_TRUE(npc->isInTalking);
    EXPECT_FALSE(npc->isOver);
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    // The action counts when the stranger is done, not when the talk begins.
    EXPECT_EQ(countedActions, 0);

    // Lowering the flag is all the screen does to end the talk; the stranger notices it in the
    // steps that follow.
    screen->isInTalking = false;
    ASSERT_TRUE(settle());
    EXPECT_FALSE(npc->isInTalking);
    EXPECT_TRUE(npc->isOver);
    EXPECT_EQ(countedActions, 1);
}

TEST_F(KindDealtTest, PoisonHurtsThroughDefenceAtEachRoundOverAndThenEnds) {
    layBody();
    CardObject* monster = place(SlotName::room1, ArmouredSlowMonster);
    std::unique_ptr<CardBuff> made = classes.getActivator<CardBuff>("PoisonBuffObject");
    ASSERT_NE(made, nullptr);
    // The arena takes over ownership, so the monster's list can hold the plain pointer.
    CardBuff* poison = table->arena().adopt(std::move(made));
    // Set before addBuff(), after which the buff's own point is expected to hold the value.
    poison->config["point"] = 2;
    poison->config["round"] = 2;
    monster->addBuff(poison);
    EXPECT_EQ(static_cast<PoisonBuffObject*>(poison)->point, 2);

    // Rounds run out from the second action on; the poison takes the
    // monster from 3 to 1 before it strikes, twice, then it strikes with 3.
    const std::vector<int> heartAfterAction{10, 9, 8, 5};
    for (int expected : heartAfterAction) {
        spendAction();
        EXPECT_EQ(heartPoint(), expected) << "after " << countedActions << " actions";
    }
    EXPECT_TRUE(poison->isOver);
    EXPECT_TRUE(monster->buffObjectList.empty());
    EXPECT_TRUE(monster->isOver);
}

TEST_F(KindDealtTest, LootIsOfferedOneLevelAboveWhatTheCardOfItsKindHas) {
    layBody();
    // The eye of loot group 1 is level 1: offered while the eyes are at 0.
    CardObject* first = place(SlotName::room1, Chest);
    ASSERT_TRUE(play(leftHand(), first));
    ASSERT_EQ(offers.size(), 1u);
    CardData* eye = nullptr;
    // The order of the offer is not relied on, so the eye is searched for by its id.
    for (CardData* card : offers[0].cards)
        if (card->id == SharpEye) eye = card;
    ASSERT_NE(eye, nullptr);
    EXPECT_EQ(eye->tempLootMark, "A");
    EXPECT_EQ(eye->tempLootLevel, 1);
    closeChoices();
    ASSERT_TRUE(settle());

    // Taking it (the popup stamps the eyes) raises the bar: only the
    // group's alternate is left.
    at(SlotName::eyeL)->setTempLootLevel(eye->tempLootMark, eye->tempLootLevel);
    // Stamping the left eye has to stamp the right one as well.
    EXPECT_EQ(at(SlotName::eyeR)->tempLootLevel, 1);
    // Goes into the same room, which the first chest has left by now.
    CardObject* second = place(SlotName::room1, Chest);
    ASSERT_TRUE(play(leftHand(), second));
    ASSERT_EQ(offers.size(), 2u);
    // The first chest offered two cards. The eye is level 1 and the eyes are now at 1, so it drops
    // out.
    ASSERT_EQ(offers[1].cards.size(), 1u);
    EXPECT_EQ(offers[1].cards[0]->id, TwoLayerDrug);
    closeChoices();
    ASSERT_TRUE(settle());
}

TEST_F(KindDealtTest, AnExtraCardGivesItsLootLevelToTheHeart) {
    layBody();
    CardObject* extra = place(SlotName::extra, Extra);
    // The mark and level are set on the extra card alone; the heart must receive both from it.
    extra->setTempLootLevel("B", 2);
    EXPECT_EQ(extra->tempLootLevel, 2);
    EXPECT_EQ(at(SlotName::heart)->tempLootMark, "B");
    EXPECT_EQ(at(SlotName::heart)->tempLootLevel, 2);
}

TEST_F(KindDealtTest, AStrikeAtNobodyOnlyRunsItsCallback) {
    layBody();
    CardObject* monster = place(SlotName::room1, Monster);
    CardObject* weapon = place(SlotName::room2, Weapon);
    for (CardObject* striker : {monster, weapon}) {
        bool called = false;
        // No step is taken before the check, so the callback has to run inside this call.
        striker->triggerAtkAction(nullptr, [&called] { called = true; }, true);
        EXPECT_TRUE(called);
        // Still the full 2 layers for the monster and 3 for the weapon: a strike without a target
        // costs nothing.
        EXPECT_EQ(striker->activeData->cardLife(), striker == monster ? 2 : 3);
    }
}

} // namespace
} // namespace KindTest
