// The skills that reach the battle screen: clearing the table (21) and the
// ending choice (60), and the hooks through which they reach the screen.
#include "SkillTestWorld.h"

#include "battle/DealCardObject.h"
#include "skills/SkillScreenHooks.h"

namespace SkillTest {
namespace {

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

    for (CardObject* card : table->cardObjectList) card->refreshPreViewData();
    skill->triggerSkillByPreview(own, own, nullptr);
    for (CardObject* card : {own, front, waiting}) EXPECT_TRUE(card->previewActiveData->isOver());
    EXPECT_FALSE(heart->previewActiveData->isOver());
    EXPECT_FALSE(DealCardObject::currentEnemyList.empty());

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

// --- the hooks ---------------------------------------------------------------------------------

struct BareScreen {};
struct FullScreen {
    int endGameCardSkillValue = 0;
    int cleared = 0;
    std::unique_ptr<DealCardObject> dealCardObject = std::make_unique<DealCardObject>();
    void clearCardPool() { ++cleared; }
};

TEST(SkillScreenHooksTest, UseWhatTheScreenOffersAndFallBackOtherwise) {
    FullScreen full;
    BareScreen bare;
    EXPECT_TRUE(SkillScreenHooks::setEndGameCardSkillValue(&full, 4013));
    EXPECT_EQ(full.endGameCardSkillValue, 4013);
    EXPECT_FALSE(SkillScreenHooks::setEndGameCardSkillValue(&bare, 4013));
    EXPECT_EQ(SkillScreenHooks::dealer(&full), full.dealCardObject.get());
    EXPECT_EQ(SkillScreenHooks::dealer(&bare), nullptr);

    DealCardObject::currentEnemyList = {1, 2};
    SkillScreenHooks::clearCardPool(&full);
    EXPECT_EQ(full.cleared, 1);
    EXPECT_FALSE(DealCardObject::currentEnemyList.empty());
    SkillScreenHooks::clearCardPool(&bare);
    EXPECT_TRUE(DealCardObject::currentEnemyList.empty());
}

} // namespace
} // namespace SkillTest
