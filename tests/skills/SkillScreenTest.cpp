// The skills that reach the battle screen: clearing the table (21) and the
// ending choice (60).
#include "support/SkillTestWorld.h"

#include "battle/DealCardObject.h"

namespace SkillTest {
namespace {

// The pool lists are static members of DealCardObject and outlive each test. SetUp fills them once
// the world stands and TearDown empties them, or a later test would start with 200, 400 and 100
// still in them.
class SkillScreenTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        place(SlotName::heart, 1);
        DealCardObject::currentLoopList = {200, 400};
        DealCardObject::currentEnemyList = {100};
    }
    void TearDown() override {
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
        World::TearDown();
    }
};

TEST_F(SkillScreenTest, ClearingTheTableEmptiesThePoolAndEveryRoom) {
    CardObject* own = place(SlotName::room2, 100);
    CardObject* front = place(SlotName::room1, 101);
    CardObject* waiting = place(SlotName::room11, 200);
    CardObject* heart = table->getCardObject(SlotName::heart);
    CardBaseSkillObject* skill = give(own, {.id = 7700, .eftType = 21, .target = EffectTarget::Self});

    // Every card gets fresh preview data first, because the checks below read it for the heart as
    // well as for the three room cards.
    for (CardObject* card : table->cardObjectList) card->refreshPreViewData();
    skill->triggerSkillByPreview(own, own, nullptr);
    for (CardObject* card : {own, front, waiting}) EXPECT_TRUE(card->previewActiveData->isOver());
    EXPECT_FALSE(heart->previewActiveData->isOver());
    EXPECT_FALSE(DealCardObject::currentEnemyList.empty());

    // The pool lists, the death type and the bullet count are checked before any frame runs, so
    // triggerSkill itself has to set them. Whether the cards are over is asked only after the
    // table has settled.
    skill->triggerSkill(own, own, nullptr);
    EXPECT_TRUE(DealCardObject::currentLoopList.empty());
    EXPECT_TRUE(DealCardObject::currentEnemyList.empty());
    EXPECT_EQ(own->deathType(), CardDeathType::Clear);
    EXPECT_EQ(table->unitManager->count(UnitGroup::Bullet), 2);
    step();
    ASSERT_TRUE(settle());
    for (CardObject* card : {own, front, waiting}) EXPECT_TRUE(card->isOver);
    EXPECT_FALSE(heart->isOver);
    for (SlotName slot : DealSlotNameList) EXPECT_EQ(table->getCardObject(slot), nullptr) << enumName(slot);
}

TEST_F(SkillScreenTest, TheEndingSkillRecordsItsChoiceAndMovesADealingDeskOn) {
    int pushes = 0;
    // The hook counts into a local by reference, so it may fire only while this test body runs.
    screen->pushMainOrderHook = [&] { ++pushes; };
    CardObject* own = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(own, {.id = 7710, .eftType = 60, .target = EffectTarget::Self}, 4014);
    screen->setState(FightUIState::Talk);
    skill->triggerSkill(own, own, nullptr);
    EXPECT_EQ(screen->endGameCardSkillValue, 4014);
    EXPECT_EQ(pushes, 0);
    // Deal and DealBoss are expected to push once each, 0 + 1 + 1 = 2, while Talk records 4014
    // without a push.
    for (int state : {FightUIState::Deal, FightUIState::DealBoss}) {
        screen->setState(state);
        skill->triggerSkill(own, own, nullptr);
    }
    EXPECT_EQ(pushes, 2);
}

} // namespace
} // namespace SkillTest
