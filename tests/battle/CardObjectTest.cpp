// The card's own life: entry, drag, action, death, rounds, slot moves,
// skills, the over gate, the loot choice.
#include "support/BattleTestWorld.h"

#include "battle/CardActQueueObject.h"
#include "battle/QueueActionObject.h"
#include "data/LootData.h"
#include "core/Message.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"

#include <cmath>

namespace BattleTest {
namespace {

class CardObjectTest : public World {};

// --- entry ------------------------------------------------------------------------------------

TEST_F(CardObjectTest, FaceCardsDealtNormallySkipTheirEntry) {
    struct Case {
        SlotName slot;
        CardBirthType birth;
        // Length of the entry in seconds. The loop turns it into frames at 60 per second and adds
        // one: 0.2 gives 13, 1 gives 61, a third gives 21, and 0 gives just 1.
        float entrySeconds;  // 0: straight to Stay
    };
    const float oneStep = 0.2f;
    // Skipping the entry takes both a face place and a Normal birth: eyeL with Transform still
    // needs 0.2 seconds, and so does room1 with Normal.
    const Case cases[] = {
        {SlotName::eyeL, CardBirthType::Normal, 0.f},        {SlotName::eyeR, CardBirthType::Normal, 0.f},
        {SlotName::mouth, CardBirthType::Normal, 0.f},       {SlotName::boss, CardBirthType::Normal, 0.f},
        {SlotName::eyeL, CardBirthType::Transform, oneStep}, {SlotName::room1, CardBirthType::Normal, oneStep},
        {SlotName::room1, CardBirthType::Transform, oneStep}, {SlotName::room1, CardBirthType::BossDrop, 1.f},
        {SlotName::room1, CardBirthType::DropForce, 1.f / 3.f}, {SlotName::boss, CardBirthType::DropForce, 1.f / 3.f},
    };
    for (const Case& c : cases) {
        CardObject* card = add(c.slot, Monster, c.birth);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->state(), S::Prepare);
        int frames = framesUntilStay(card);
        int expected = 1 + static_cast<int>(std::lround(c.entrySeconds * 60.f));
        // One frame of slack still separates a skipped entry, at most 2 frames, from the shortest
        // real one, at least 12.
        EXPECT_NEAR(frames, expected, 1) << enumName(c.slot) << " " << enumName(c.birth);
    }
}

// --- drag -----------------------------------------------------------------------------------------

TEST_F(CardObjectTest, DraggingHoldsThePanelTiltAndReleasingFreesIt) {
    CardObject* heart = place(SlotName::heart, Heart);
    QuillHost::PointerEventData data;
    std::vector<bool> dragMessages;
    QuillFrameWork::MessageEvent listener(this, "drag", [&](QuillFrameWork::Message& m) {
        dragMessages.push_back(m["MessageSource_IsDraging"].toBool());
    });
    QuillFrameWork::MessageCenter::Instance().AddListener(QuillFrameWork::MessageType::CardActStateCheck, listener);
    heart->CardProtoOnBeginDrag(data);
    EXPECT_EQ(heart->state(), S::Drag);
    EXPECT_EQ(screen->aimProto()->getDragObj(), heart);
    EXPECT_FALSE(screen->isRotateBooObject.result());
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    heart->CardProtoOnEndDrag(data);
    EXPECT_EQ(heart->state(), S::Stay);
    EXPECT_EQ(screen->aimProto()->getDragObj(), nullptr);
    EXPECT_TRUE(screen->isRotateBooObject.result());
    EXPECT_EQ(dragMessages, (std::vector<bool>{true, false}));
    // The callback writes to dragMessages, a local, so it has to be unregistered before the test
    // returns. The checks above are all EXPECTs, which go on after a failure, so this line is
    // reached even then.
    QuillFrameWork::MessageCenter::Instance().RemoveListener(QuillFrameWork::MessageType::CardActStateCheck, listener);
}

TEST_F(CardObjectTest, ADragEndsWhenTheTableLocksAndNothingIsQueued) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* monster = place(SlotName::room1, Monster);
    QuillHost::PointerEventData data;
    heart->CardProtoOnBeginDrag(data);
    // Puts a monster under the pointer before the lock, so the empty queue at the end comes from
    // the cancelled drag and not from a missing target.
    monster->CardProtoOnPointerEnter(data);
    table->setAddPlayerObject("projectile", false);
    heart->CardProtoOnDragMove(data);
    EXPECT_EQ(heart->state(), S::Stay);
    heart->CardProtoOnEndDrag(data);  // ignored: no longer dragging
    EXPECT_TRUE(table->actQueueObjectList.empty());
    // A room card is never dragged.
    monster->CardProtoOnBeginDrag(data);
    EXPECT_EQ(monster->state(), S::Stay);
}

TEST_F(CardObjectTest, DroppingOnNothingOrOnAnInvalidTargetQueuesNothing) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* npc = place(SlotName::room1, Npc);
    drag(heart, nullptr);
    drag(heart, npc);
    EXPECT_TRUE(table->actQueueObjectList.empty());
}

// --- action ------------------------------------------------------------------------------------------

TEST_F(CardObjectTest, TheActionStateHoldsTheTableUntilTheActionEnds) {
    CardObject* card = place(SlotName::room2, Npc);
    CardObject* other = place(SlotName::room1, Monster);
    // The three counters tell the repeating callbacks from the one-shot: after two full actions
    // entered and left are 2, while once stays at 1 because its callback is dropped after the
    // first leave.
    int entered = 0, left = 0, once = 0;
    card->onEnterActionStateAction.add(this, [&](CardObject*) { ++entered; });
    card->onLeaveActionStateAction.add(this, [&](CardObject*) { ++left; });
    card->onLeaveActionStateActionByOnce.add(this, [&] { ++once; });
    card->targetObject = other;
    card->tryEnterCardAction();
    EXPECT_EQ(card->state(), S::CardAction);
    EXPECT_TRUE(card->isInActionState());
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    card->tryCardActionOver(false);
    EXPECT_EQ(card->state(), S::Stay);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    EXPECT_EQ(card->targetObject, nullptr);
    card->tryEnterCardAction();
    card->tryCardActionOver(false);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(left, 2);
    EXPECT_EQ(once, 1);
}

TEST_F(CardObjectTest, EndingAnActionWithOverNumbersStartsDying) {
    CardObject* card = place(SlotName::room2, Npc);
    card->tryEnterCardAction();
    // Life falls to 0 while the action is still running. Passing true to tryCardActionOver then
    // sends the card to PrepareOver at once instead of back to Stay.
    card->activeData->setLife(0);
    card->tryCardActionOver(true);
    EXPECT_EQ(card->state(), S::PrepareOver);
    EXPECT_TRUE(table->waitToAddPlayerAction);
    EXPECT_TRUE(settle());
    EXPECT_EQ(table->getCardObject(SlotName::room2), nullptr);
}

// --- death -----------------------------------------------------------------------------------------------

TEST_F(CardObjectTest, EachDeathTypePlaysItsExitForItsTime) {
    struct Case {
        CardDeathType type;
        // Puts a second monster in room31 for the case. It matters for Clear, whose exit takes 0.4
        // seconds when no other card is there and 2 seconds when one is.
        bool othersInRooms;
        float seconds;
    };
    const Case cases[] = {
        {CardDeathType::Normal, false, 0.6f},
        {CardDeathType::Transform, false, 0.4f},
        {CardDeathType::Clear, false, 0.4f},
        {CardDeathType::Clear, true, 2.0f},
    };
    for (const Case& c : cases) {
        CardObject* card = place(SlotName::room1, Monster);
        CardObject* other = c.othersInRooms ? place(SlotName::room31, Monster) : nullptr;
        int prepared = 0, died = 0, callBacks = 0;
        card->onPrepareDeathAction.add(this, [&](CardObject*) { ++prepared; });
        card->onDeathAction.add(this, [&](CardObject*) { ++died; });
        // The prepare callback runs inside this call, since prepared is 1 before a frame is
        // stepped. The death callback and the one passed here are counted once the card is gone,
        // and each must have run exactly once.
        card->tryEnterPrepareOver(c.type, [&] { ++callBacks; });
        EXPECT_EQ(prepared, 1);
        EXPECT_FALSE(table->canAddPlayerObjectResult());
        if (c.type == CardDeathType::Transform) {
            EXPECT_TRUE(table->canAddPlayerObject.entries().count(card->key + "Transform"));
        }
        int frames = framesUntilGone(card);
        EXPECT_NEAR(frames, static_cast<int>(std::lround(c.seconds * 60.f)) + 1, 1) << enumName(c.type);
        EXPECT_EQ(died, 1);
        EXPECT_EQ(callBacks, 1);
        EXPECT_TRUE(table->canAddPlayerObjectResult());
        if (other) table->removeCardObject(other, false, CardDeathType::Normal);
    }
}

// Two rules are checked. A second tryEnterPrepareOver does not change the type set by the first,
// but removal by the table does, so Clear becomes Normal. Transform is the exception and survives
// the removal.
TEST_F(CardObjectTest, TheFirstDeathTypeWinsUntilTheTableRemovesTheCardUnlessItTransforms) {
    CardObject* card = place(SlotName::room1, Monster);
    card->tryEnterPrepareOver(CardDeathType::Clear);
    card->tryEnterPrepareOver(CardDeathType::Transform);
    EXPECT_EQ(card->deathType(), CardDeathType::Clear);
    table->removeCardObject(card, false, CardDeathType::Normal);
    EXPECT_EQ(card->deathType(), CardDeathType::Normal);
    EXPECT_TRUE(card->isOver);
    // Released by leaving its state when stopped.
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    // A card leaving by transformation is replaced, not killed: it keeps that.
    CardObject* changing = place(SlotName::room2, Monster);
    changing->tryEnterPrepareOver(CardDeathType::Transform);
    table->removeCardObject(changing, false, CardDeathType::Normal);
    EXPECT_EQ(changing->deathType(), CardDeathType::Transform);
}

TEST_F(CardObjectTest, OverNumbersStartTheDeathOnlyWhileTheOverGateIsOpen) {
    CardObject* card = place(SlotName::room1, Monster);
    card->setCanEnterOverStateObject("hold", false);
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    card->activeData->setLife(0);
    // Ten frames with life at 0 show that the numbers alone start nothing while the gate is
    // closed. Once it opens, a single frame is enough.
    step(10);
    EXPECT_EQ(card->state(), S::Stay);
    card->setCanEnterOverStateObject("hold", true);
    step();
    EXPECT_EQ(card->state(), S::PrepareOver);
    EXPECT_TRUE(card->canEnterOverStateByUpdate.entries().count("runPrepareOver" + card->key));
    EXPECT_FALSE(card->canReplaceByDeal());
    EXPECT_TRUE(settle());
    EXPECT_TRUE(card->isOver);
}

// --- slot changes --------------------------------------------------------------------------------------------

TEST_F(CardObjectTest, AWaitingCardMovesForwardOnlyIntoAFreeOrDeadPlace) {
    CardObject* waiting = place(SlotName::room11, Monster);
    EXPECT_TRUE(waiting->isInWaitQueue);
    CardObject* front = place(SlotName::room1, Monster);
    EXPECT_FALSE(waiting->tryMoveToNextSlotObject());
    // A dying card keeps its place until its exit has played.
    front->tryEnterPrepareOver(CardDeathType::Normal);
    // Two frames are far fewer than the 37 or so a Normal exit takes, so the front card is still
    // leaving.
    step(2);
    EXPECT_FALSE(waiting->tryMoveToNextSlotObject());
    // A dead card not yet taken away may be replaced.
    front->setBaseState(S::Over);
    EXPECT_TRUE(front->canReplaceByDeal());
    EXPECT_TRUE(waiting->tryMoveToNextSlotObject());
    EXPECT_EQ(waiting->slotName(), SlotName::room1);
    EXPECT_FALSE(waiting->isInWaitQueue);
    EXPECT_EQ(table->getCardObject(SlotName::room1), waiting);
    EXPECT_EQ(table->getCardObject(SlotName::room11), nullptr);
    EXPECT_TRUE(front->isOver);
    EXPECT_FALSE(waiting->tryMoveToNextSlotObject());
}

TEST_F(CardObjectTest, EquippingMovesTheCardIntoTheHandAndReplacesTheOldOne) {
    // The empty hand is a card of its own, in handL_empty. It stays there as the holder, while
    // what it holds goes to handL and points back to it through parentObject.
    CardObject* hand = place(SlotName::handL_empty, HandL);
    CardObject* first = place(SlotName::room1, Weapon);
    CardObject* second = place(SlotName::room2, Weapon);
    int arrived = 0;
    table->equipCardObject(hand, first, [&] { ++arrived; });
    EXPECT_EQ(first->slotName(), SlotName::handL);
    EXPECT_EQ(table->getCardObject(SlotName::handL), first);
    EXPECT_EQ(table->getCardObject(SlotName::room1), nullptr);
    EXPECT_TRUE(first->isEquip());
    step(20);
    EXPECT_EQ(arrived, 1);
    table->equipCardObject(hand, second, nullptr);
    EXPECT_TRUE(first->isOver);
    EXPECT_EQ(table->getCardObject(SlotName::handL), second);
    EXPECT_EQ(second->parentObject, hand);
    // Only an empty hand can hold.
    table->equipCardObject(second, hand, nullptr);
    EXPECT_EQ(hand->slotName(), SlotName::handL_empty);
}

// --- rounds ---------------------------------------------------------------------------------------------

TEST_F(CardObjectTest, RoundsCountOnlyInFrontPlacesAndEndTheCard) {
    // This monster ends at its second counted round: after the first its round is 1 and it is
    // still alive, after the next it is over.
    CardObject* slow = place(SlotName::room11, SlowMonster);
    int roundsOver = 0;
    slow->onRoundOverAction.add(this, [&] { ++roundsOver; });
    for (int i = 0; i < 3; ++i) {
        playerAction();
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(slow->activeData->round, 0);
    ASSERT_TRUE(slow->tryMoveToNextSlotObject());
    playerAction();
    ASSERT_TRUE(settle());
    EXPECT_EQ(slow->activeData->round, 1);
    EXPECT_FALSE(slow->isOver);
    playerAction();
    ASSERT_TRUE(settle());
    EXPECT_EQ(roundsOver, 1);
    EXPECT_TRUE(slow->isOver);
    // The list may be empty or still begin with the dead card; both are accepted. The empty test
    // has to come first, because front on an empty list is undefined.
    EXPECT_TRUE(table->cardObjectListByAction.empty() || table->cardObjectListByAction.front()->isOver);
}

TEST_F(CardObjectTest, AHeldCardNeverCountsRounds) {
    CardObject* hand = place(SlotName::handL_empty, HandL);
    CardObject* slow = place(SlotName::room1, SlowMonster);
    table->equipCardObject(hand, slow, nullptr);
    // The same monster is over after two counted actions in a front room, so four are enough to
    // show that being held stops the count.
    for (int i = 0; i < 4; ++i) {
        playerAction();
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(slow->activeData->round, 0);
    EXPECT_FALSE(slow->isOver);
}

TEST_F(CardObjectTest, ACardAddedDuringAnActionCountsFromTheNextOne) {
    // The order is the point: the action starts first, the card joins while it is still running,
    // and settling then finishes it. The round in progress must not be charged to the newcomer.
    playerAction();
    CardObject* slow = add(SlotName::room1, SlowMonster);
    ASSERT_TRUE(settle());
    EXPECT_EQ(slow->activeData->round, 0);
}

// --- skills ---------------------------------------------------------------------------------------------

TEST_F(CardObjectTest, SkillsAreBuiltOnceUpdatedAndDroppedWhenSpent) {
    CardObject* card = place(SlotName::room1, SkilledMonster);
    ASSERT_EQ(card->skillObjectList.size(), 1u);
    auto* skill = static_cast<FixtureSkill*>(card->skillObjectList.front());
    EXPECT_EQ(skill->cardObject, card);
    EXPECT_GT(skill->updates, 0);
    // Adding a skill the card already has returns the same object and reloads it, so the list
    // keeps one entry. An id with no skill behind it gives null.
    EXPECT_EQ(card->addSkill(900, 5, false), skill);
    EXPECT_EQ(skill->reloads, 1);
    EXPECT_EQ(card->skillObjectList.size(), 1u);
    EXPECT_EQ(card->addSkill(12345, 1, false), nullptr);
    EXPECT_NE(card->getTipText().find("【Sting】hurts"), std::string::npos);
    // The skill is marked as spent by hand; the card drops it on its next frame. The pointer is
    // read once more after that, so the object must live longer than its entry in the list.
    skill->isOver = true;
    step();
    EXPECT_TRUE(card->skillObjectList.empty());
    EXPECT_TRUE(skill->stopped);
}

TEST_F(CardObjectTest, StoppingACardStopsItsSkills) {
    CardObject* card = place(SlotName::room1, SkilledMonster);
    auto* skill = static_cast<FixtureSkill*>(card->skillObjectList.front());
    table->removeCardObject(card, false, CardDeathType::Normal);
    EXPECT_TRUE(skill->stopped);
    EXPECT_TRUE(card->skillObjectList.empty());
}

// --- loot ----------------------------------------------------------------------------------------------

class CardLootTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        auto& data = QuillFrameWork::MainData::Instance();
        // Stores the entry by id and lists it under its group. The group list holds a pointer to
        // the stored entry, not to the local one, which is gone when the lambda returns.
        auto addLoot = [&](int id, int group, const std::string& mark, int level, std::vector<int> items) {
            QuillFrameWork::LootData loot;
            loot.id = id;
            loot.groupID = group;
            loot.mark = mark;
            loot.level = level;
            loot.loot_list = std::move(items);
            data.lootDatas[id] = loot;
            data.lootDataListByID[group].push_back(&data.lootDatas[id]);
        };
        // Group 1: a level-1 drug entry and the fallback weapon.
        addLoot(1, 1, "A", 1, {LootDrug});
        addLoot(2, 1, "alternate", 1, {LootWeapon});
        // Group 2: entries only for a drug of level 4.
        addLoot(3, 2, "A", 5, {LootDrug});
        addLoot(4, 2, "alternate", 1, {LootWeapon});
        // Takes the place of the popup: it records the offer and leaves the work unfinished. The
        // choice therefore stays open until a test calls stop on openWork, which is how the tests
        // give the player's answer.
        screen->openCardChoice = [this](CardObject* source, std::vector<CardData*> cards, QueueActionObject* work,
                                        CardObject*) {
            offered.push_back(cards);
            offeredBy = source;
            openWork = work;
        };
    }

    // Puts a monster in room1 and runs the check that finds it beaten. The loot group is set
    // before the check, and 0 means no loot. Callers step a frame before they look at the offer.
    CardObject* beaten(int lootGroup) {
        CardObject* card = place(SlotName::room1, Monster);
        card->cardData->lootGroupID = lootGroup;
        card->activeData->setPoint(0);
        card->activeData->setPoint(0);  // both layers gone
        card->checkOverActionByPoint();
        return card;
    }

    std::vector<std::vector<CardData*>> offered;
    CardObject* offeredBy = nullptr;
    QueueActionObject* openWork = nullptr;
};

TEST_F(CardLootTest, ABeatenCardOffersItsLootAndWaitsForTheChoice) {
    place(SlotName::room2, Drug);  // the drug whose loot level is 0
    CardObject* card = beaten(1);
    step();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offeredBy, card);
    ASSERT_EQ(offered[0].size(), 2u);
    for (CardData* c : offered[0]) EXPECT_EQ(c->tempLootLevel, 1);
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    // 120 frames are two seconds, more than three times the 0.6 seconds of a Normal exit, so a
    // card that could die would be gone by now.
    step(120);
    EXPECT_FALSE(card->isOver);  // cannot die while the choice is open
    openWork->stop();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(card->isOver);
    // Once per card.
    card->checkOverActionByPoint();
    EXPECT_EQ(offered.size(), 1u);
}

TEST_F(CardLootTest, EntriesAboveTheOwnersLevelLeaveOnlyTheFallback) {
    // With a loot level of 0 the drug is offered its level 1 entry from group 1 but not the level
    // 5 entry from group 2. The alternate entry comes through in both cases.
    place(SlotName::room2, Drug);
    beaten(2);
    step();
    ASSERT_EQ(offered.size(), 1u);
    ASSERT_EQ(offered[0].size(), 1u);
    EXPECT_EQ(offered[0][0]->id, LootWeapon);
    EXPECT_EQ(offered[0][0]->tempLootMark, "alternate");
    openWork->stop();
    EXPECT_TRUE(settle());
}

TEST_F(CardLootTest, NoGroupNoPopupAndNoPopupNoLock) {
    CardObject* plain = beaten(0);
    step();
    EXPECT_TRUE(offered.empty());
    EXPECT_TRUE(settle());
    EXPECT_TRUE(plain->isOver);

    // Without a popup nobody would call stop, so work that waited for the choice would hold the
    // table for good. The set-up is otherwise that of the first loot test, and here the card has
    // to die unaided.
    screen->openCardChoice = nullptr;
    place(SlotName::room2, Drug);
    CardObject* card = beaten(1);
    EXPECT_TRUE(settle());
    EXPECT_TRUE(card->isOver);
}

TEST_F(CardLootTest, LootLevelGoesFromTheLeftEyeToTheRightOne) {
    CardObject* left = place(SlotName::eyeL, Eye);
    CardObject* right = place(SlotName::eyeR, Eye);
    // Setting the left eye copies both level and mark to the right. Setting the right does not go
    // back: the left keeps 3 when the right takes 4.
    left->setTempLootLevel("B", 3);
    EXPECT_EQ(right->tempLootLevel, 3);
    EXPECT_EQ(right->tempLootMark, "B");
    right->setTempLootLevel("C", 4);
    EXPECT_EQ(left->tempLootLevel, 3);
}

} // namespace
} // namespace BattleTest
