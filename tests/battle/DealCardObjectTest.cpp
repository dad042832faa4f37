// The dealer: deal order and waiting places, the pool with its loop part,
// the weapon and enemy balance, levels, the desk end rules, the boss phase
// pool and the balance adjustments of a boss fight, and the table lock.
#include "support/KindTestWorld.h"

#include "battle/CardAtkPara.h"

#include <algorithm>

namespace KindTest {
namespace {

using QuillFrameWork::EnumSoundType;

class DealCardObjectTest : public KindWorld {
protected:
    // Gives the card ids in the order the places are listed, with 0 for an empty place, so one
    // comparison checks both cards and gaps.
    std::vector<int> idsIn(std::initializer_list<SlotName> slots) {
        std::vector<int> ids;
        for (SlotName slot : slots) ids.push_back(at(slot) ? at(slot)->cardData->id : 0);
        return ids;
    }
    static bool contains(const std::vector<int>& list, int id) {
        return std::find(list.begin(), list.end(), id) != list.end();
    }
};

TEST_F(DealCardObjectTest, EmptyRoomsAreFilledInDealOrderAndTheDeskMovesOnWhenItsEnemiesAreDealt) {
    startDesk(EnemiesInOrder);
    ASSERT_TRUE(settle());
    // Without a loop part the enemies come in their listed order.
    EXPECT_EQ(idsIn({SlotName::room2, SlotName::room1, SlotName::room3}), (std::vector<int>{100, 101, 105}));
    // The three enemies went to the front places in the order room2, room1, room3. That used up
    // the pool, so the waiting places stay empty and the desk moves on once.
    EXPECT_EQ(idsIn({SlotName::room21, SlotName::room11, SlotName::room31}), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(pushedMainOrders, 1);
    EXPECT_EQ(std::count(screen->playedSounds().begin(), screen->playedSounds().end(), EnumSoundType::B_deal_card), 3);
    EXPECT_FALSE(dealer->isDealing());
}

TEST_F(DealCardObjectTest, WithTheFrontPlacesTakenOnlyTheWaitingPlacesAreFilled) {
    place(SlotName::room1, Weapon);
    place(SlotName::room2, Weapon);
    place(SlotName::room3, Weapon);
    startDesk(EnemiesInOrder);
    dealer->tryDeal();
    ASSERT_TRUE(settle());
    EXPECT_EQ(idsIn({SlotName::room21, SlotName::room11, SlotName::room31}), (std::vector<int>{100, 101, 105}));
    EXPECT_EQ(std::count(screen->playedSounds().begin(), screen->playedSounds().end(), EnumSoundType::B_precard), 3);
    for (SlotName slot : {SlotName::room21, SlotName::room11, SlotName::room31}) EXPECT_TRUE(at(slot)->isInWaitQueue);
}

TEST_F(DealCardObjectTest, AnEmptiedFrontPlaceIsRefilledFromItsWaitingPlaceFirst) {
    // With the deal places all taken, starting the desk deals nothing. Clearing room1 then sets
    // off two moves: the card waiting in room11 comes forward as the same object, and the first
    // pool card, 100, fills the place it left.
    for (SlotName slot : DealSlotNameList) place(slot, Weapon);
    CardObject* waiting = at(SlotName::room11);
    std::vector<CardObject*> moved;
    table->onCardObjectMoveFormWaitQueue.add(this, [&moved](CardObject* card) { moved.push_back(card); });
    startDesk(EnemiesInOrder);
    ASSERT_TRUE(settle());
    EXPECT_EQ(pushedMainOrders, 0);

    table->removeCardObject(at(SlotName::room1), true, CardDeathType::Normal);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(SlotName::room1), waiting);
    EXPECT_FALSE(waiting->isInWaitQueue);
    EXPECT_EQ(moved, std::vector<CardObject*>{waiting});
    ASSERT_NE(at(SlotName::room11), nullptr);
    EXPECT_EQ(at(SlotName::room11)->cardData->id, 100);
}

// One row of the balance rule: the loop part is used while weapons minus enemies is below balance.
// With 2 weapons, 1 enemy and balance 2 the difference 1 is below 2, so loop; with 3 weapons it is
// 2, not below, so an enemy comes.
struct BalanceCase {
    int weapons;
    int enemies;
    int balance;
    bool fromLoop;
};

class DealBalanceTest : public DealCardObjectTest, public ::testing::WithParamInterface<BalanceCase> {};

TEST_P(DealBalanceTest, TheLoopPartIsUsedWhileWeaponsTrailTheEnemiesByTheThreshold) {
    const BalanceCase& c = GetParam();
    startDesk(EnemiesAndLoop);
    dealer->setBalanceValue(c.balance);
    const auto* source = desk(EnemiesAndLoop);
    // One matching card could be chance, so twenty are drawn. Both lists are checked, which takes
    // for granted that no id stands in both.
    for (int draw = 0; draw < 20; ++draw) {
        int id = dealer->getIndexByOri(c.weapons, c.enemies, true);
        ASSERT_NE(id, -1);
        EXPECT_EQ(contains(source->loopCardList, id), c.fromLoop) << "card " << id;
        EXPECT_EQ(contains(source->enemyCardList, id), !c.fromLoop) << "card " << id;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, DealBalanceTest,
                         ::testing::Values(BalanceCase{0, 2, 0, true}, BalanceCase{1, 1, 0, false},
                                           BalanceCase{1, 1, 1, true}, BalanceCase{2, 1, 2, true},
                                           BalanceCase{3, 1, 2, false}, BalanceCase{0, 0, 0, false}));

TEST_F(DealCardObjectTest, APoolWithALoopPartNeverRunsDryAndOneWithoutEnds) {
    startDesk(EnemiesAndLoop);
    for (int draw = 0; draw < 50; ++draw) EXPECT_NE(dealer->getIndexByOri(0, 0, true), -1);
    startDesk(EnemiesInOrder);
    EXPECT_EQ(dealer->getIndexByOri(0, 0, true), 100);
    // With false the next card is only looked at: 101 comes again on the following call. With true
    // it is taken from the pool, and -1 reports that nothing is left.
    EXPECT_EQ(dealer->getIndexByOri(0, 0, false), 101);
    EXPECT_EQ(dealer->getIndexByOri(0, 0, true), 101);
    EXPECT_EQ(dealer->getIndexByOri(0, 0, true), 105);
    EXPECT_EQ(dealer->getIndexByOri(0, 0, true), -1);
    // A pool whose enemy part is empty deals nothing, loop part or not.
    startDesk(LoopOnly);
    // No weapon against five enemies would call for the loop part, and still the answer is -1.
    EXPECT_EQ(dealer->getIndexByOri(0, 5, true), -1);
}

TEST_F(DealCardObjectTest, TheSameSeedDealsTheSameCards) {
    auto dealSequence = [this] {
        // Seeding comes before the desk is started, so anything random in building the pool
        // repeats as well as the draws. The weapon count then runs through 0, 1, 2 against one
        // enemy, to vary the choice of part.
        RandomSync::seed(3);
        startDesk(EnemiesAndLoop);
        std::vector<int> ids;
        for (int draw = 0; draw < 12; ++draw) ids.push_back(dealer->getIndexByOri(draw % 3, 1, true));
        return ids;
    };
    EXPECT_EQ(dealSequence(), dealSequence());
}

TEST_F(DealCardObjectTest, DealtMonstersTakeThePoolsLevelAndOtherCardsLevelZero) {
    startDesk(LevelledEnemies);
    EXPECT_EQ(dealer->currentLevel, 2);
    ASSERT_TRUE(settle());
    CardObject* monster = at(SlotName::room2);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->currentLevel, 2);
    EXPECT_EQ(monster->activeData->cardPoint(), 8);

    startDesk(EnemiesAndLoop);
    EXPECT_EQ(dealer->currentLevel, 1);
    place(SlotName::room1, Monster);
    place(SlotName::room3, Monster);
    // Two enemies and no weapon: the next card comes from the loop part.
    bool skipDeal = false;
    ASSERT_TRUE(dealer->tryDealCard(SlotName::room21, skipDeal));
    EXPECT_FALSE(skipDeal);
    CardObject* item = at(SlotName::room21);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->cardType() == CardType::Weapon_F || item->cardType() == CardType::Drug);
    // The pool's level is 1 here, so 0 shows that the item did not simply take over the dealer's
    // level.
    EXPECT_EQ(item->currentLevel, 0);
}

TEST_F(DealCardObjectTest, AStrangerDropsInOnlyWhileABossStands) {
    startDesk(Strangers);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(SlotName::room2)->birthType, CardBirthType::Normal);
    EXPECT_EQ(at(SlotName::room1)->birthType, CardBirthType::Normal);

    table->removeCardObject(at(SlotName::room2), false, CardDeathType::Normal);
    table->removeCardObject(at(SlotName::room1), false, CardDeathType::Normal);
    place(SlotName::boss, Monster);
    // The next event deals again, now with the boss standing.
    screen->setState(FightUIState::Deal);
    dealer->refreshCardPool();
    dealer->tryDeal();
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(SlotName::room2)->cardData->id, SilentNpc);
    // A standing boss is not enough by itself: SilentNpc drops in by force, while TalkingNpc,
    // dealt in the same round, is still born Normal.
    EXPECT_EQ(at(SlotName::room2)->birthType, CardBirthType::DropForce);
    EXPECT_EQ(at(SlotName::room1)->cardData->id, TalkingNpc);
    EXPECT_EQ(at(SlotName::room1)->birthType, CardBirthType::Normal);
}

TEST_F(DealCardObjectTest, DeskOneEndsOnlyWhenTheRoomsAreEmpty) {
    startDesk(EndsWhenRoomsEmpty);
    ASSERT_TRUE(settle());
    ASSERT_NE(at(SlotName::room2), nullptr);
    EXPECT_EQ(pushedMainOrders, 0);
    table->removeCardObject(at(SlotName::room2), true, CardDeathType::Normal);
    ASSERT_TRUE(settle());
    EXPECT_GE(pushedMainOrders, 1);
}

TEST_F(DealCardObjectTest, DeskTwoEndsWhenTheBossIsGoneOrTheHandsAreEmpty) {
    layBody();
    place(SlotName::boss, Monster);
    place(SlotName::handL, Weapon);
    startDesk(EndsWhenBossOrHandsGone);
    ASSERT_TRUE(settle());
    // The boss stands and a hand holds a weapon: empty rooms wait for a request.
    EXPECT_EQ(at(SlotName::room2), nullptr);
    dealer->tryDeal();
    ASSERT_TRUE(settle());
    ASSERT_NE(at(SlotName::room2), nullptr);
    table->removeCardObject(at(SlotName::room2), true, CardDeathType::Normal);
    ASSERT_TRUE(settle());
    // The pool is used up, but the boss stands and a hand still holds a weapon.
    EXPECT_EQ(pushedMainOrders, 0);
    EXPECT_EQ(at(SlotName::room2), nullptr);

    // The boss is still standing, so this shows that empty hands alone are enough to end the desk
    // once the pool is used up.
    table->removeCardObject(at(SlotName::handL), true, CardDeathType::Normal);
    ASSERT_TRUE(settle());
    EXPECT_GE(pushedMainOrders, 1);
}

TEST_F(DealCardObjectTest, APoolEntryMissingFromTheCardTableCountsAsUsedUp) {
    startDesk(UnknownCard);
    ASSERT_TRUE(settle());
    EXPECT_EQ(at(SlotName::room2), nullptr);
    EXPECT_GE(pushedMainOrders, 1);
}

TEST_F(DealCardObjectTest, TheDealerHoldsTheTableWhileItDealsAndKeepsOneRequestForLater) {
    // A pool that never runs dry, so the desk does not move on meanwhile.
    startDesk(EnemiesAndLoop);
    step();
    step();
    ASSERT_TRUE(dealer->isDealing());
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    // Requests made during a deal do not raise the count. They collapse into the checkCanDeal
    // flag, so two calls leave one request, and the flag is down again once the table has settled.
    int pending = dealer->dealCount();
    dealer->tryDeal();
    dealer->tryDeal();
    EXPECT_TRUE(dealer->checkCanDeal);
    EXPECT_EQ(dealer->dealCount(), pending);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    EXPECT_FALSE(dealer->checkCanDeal);
}

TEST_F(DealCardObjectTest, NothingIsDealtOutsideADealingState) {
    screen->setState(FightUIState::Talk);
    startDesk(EnemiesInOrder);
    dealer->tryDeal();
    for (int i = 0; i < 60; ++i) step();
    EXPECT_EQ(at(SlotName::room2), nullptr);
    // The request is kept, not lost: after 60 frames in Talk one is still pending.
    EXPECT_EQ(dealer->dealCount(), 1);
}

TEST_F(DealCardObjectTest, AStoppedDealerLeavesTheTableOpen) {
    startDesk(EnemiesInOrder);
    step(2);
    // The table must be seen closed first, or finding it open after stop would prove nothing. The
    // dealer is stopped in the middle of its work and has to let go of its hold itself.
    ASSERT_FALSE(table->canAddPlayerObjectResult());
    dealer->stop();
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

// --- a boss phase ----------------------------------------------------------------------

class DealBossTest : public DealCardObjectTest {
protected:
    // The state and the boss have to be in place before refreshCardPool, which then takes its
    // lists from the boss phase and not from the desk. The desk lists 100, 101 and 105, the phase
    // 101 and 400, so a test can tell the two sources apart.
    void SetUp() override {
        DealCardObjectTest::SetUp();
        screen->setState(FightUIState::DealBoss);
        screen->deskData_now = desk(EnemiesInOrder);
        boss = static_cast<FixtureBoss*>(place(SlotName::boss, Boss));
        dealer->start();
        dealer->refreshCardPool();
    }
    // The boss strikes itself for one point, enough to set bossBeAtk. A failed settle here leaves
    // only this helper; the calling test goes on.
    void hurtBoss() {
        CardAtkPara* para = boss->newAtkPara();
        para->sourceObject = boss;
        para->targetObject = boss;
        para->point = 1;
        boss->hurt(para);
        ASSERT_TRUE(settle());
    }
    FixtureBoss* boss = nullptr;
};

TEST_F(DealBossTest, ThePoolComesFromTheBossPhaseWhileTheBossDeals) {
    EXPECT_EQ(dealer->currentLevel, 1);
    EXPECT_EQ(DealCardObject::currentEnemyList, (std::vector<int>{101}));
    EXPECT_EQ(DealCardObject::currentLoopList, (std::vector<int>{400}));
    ASSERT_TRUE(settle());
    EXPECT_GT(boss->drops, 0);
    std::vector<int> dealt = idsIn({SlotName::room2, SlotName::room1, SlotName::room3});
    EXPECT_TRUE(contains(dealt, 101));
    for (int id : dealt) EXPECT_TRUE(id == 101 || id == 400) << id;
}

TEST_F(DealBossTest, SevenDealsMoveTheThresholdByWhetherTheBossWasHurt) {
    // The rooms fill up first; from then on only the counted deals below.
    ASSERT_TRUE(settle());
    ASSERT_NE(at(SlotName::room31), nullptr);
    // Filling the rooms may already have been counted, so both the deal count and the threshold go
    // back to 0 before the seven deals are measured.
    dealer->_balanceDealCount = 0;
    dealer->clearBalanceValue();
    auto sevenDeals = [this] {
        for (int i = 0; i < DealCardObject::BalanceDealsPerStep; ++i) dealer->triggerDealBalanceAction();
    };
    sevenDeals();
    EXPECT_EQ(dealer->balanceValue(), 1);
    // Two more rounds without a hit would make 3, but the threshold stops at 2.
    sevenDeals();
    sevenDeals();
    EXPECT_EQ(dealer->balanceValue(), 2);
    hurtBoss();
    EXPECT_TRUE(dealer->bossBeAtk);
    // After a hit the step goes down, from 2 to 1, and the hit flag is cleared, so a further step
    // down needs a fresh hit.
    sevenDeals();
    EXPECT_EQ(dealer->balanceValue(), 1);
    EXPECT_FALSE(dealer->bossBeAtk);
    // Two rounds with a hit, starting from 1: the first gives 0 and the second stays there. The
    // upper end holds for a direct set too, where 5 is cut to 2.
    hurtBoss();
    sevenDeals();
    hurtBoss();
    sevenDeals();
    EXPECT_EQ(dealer->balanceValue(), 0);
    dealer->setBalanceValue(5);
    EXPECT_EQ(dealer->balanceValue(), 2);
    dealer->clearBalanceValue();
    EXPECT_EQ(dealer->balanceValue(), 0);
}

TEST_F(DealBossTest, BalanceDealsAreCountedOnlyInTheBossFight) {
    screen->setState(FightUIState::Deal);
    // Ten deals are more than the seven that make a step, yet in the Deal state not even the count
    // moves.
    for (int i = 0; i < 10; ++i) dealer->triggerDealBalanceAction();
    EXPECT_EQ(dealer->balanceDealCount(), 0);
    EXPECT_EQ(dealer->balanceValue(), 0);
}

} // namespace
} // namespace KindTest
