// Live numbers and attack resolution: layers, absorption, reach of the
// attack kinds, hit-back, costs, heals and kills, and previews that match
// the real outcome.
#include "support/BattleTestWorld.h"

#include "battle/CardAtkObject.h"
#include "battle/DrugCardActiveData.h"
#include "battle/EmptyCardActiveData.h"
#include "battle/EyeCardActiveData.h"
#include "battle/HurtUnit.h"
#include "battle/MouthCardActiveData.h"
#include "battle/WeaponCardActiveData.h"
#include "data/TextLib.h"

namespace BattleTest {
namespace {

// --- live numbers -----------------------------------------------------------------------------

struct Numbers {
    // The current point, the layers left and the defence. Comparing them as one value lets a test
    // state a whole outcome, and the printing operator below makes a mismatch readable in the test
    // report.
    int point, life, def;
    bool operator==(const Numbers&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Numbers& n) {
    return out << "point " << n.point << " life " << n.life << " def " << n.def;
}

// Reads the real values, not the displayed ones, which may lag behind.
Numbers numbersOf(const CardActiveData& d) { return {d.cardPoint(), d.cardLife(), d.cardDef()}; }

// A hit that empties the point uses up one layer, and what is left of the hit is lost: from point
// 3 with 2 layers a hit of 5 ends at point 3 with 1 layer, not at point 1. Cards under the weapon
// rule do not refill: from 4 with 3 layers, hits of 1 and 3 leave point 3 with 2 layers, where a
// plain card would be back at 4.
TEST(CardActiveDataTest, DamageUsesUpLayersAndNeverCarriesOver) {
    struct Case {
        bool weaponRule;
        Numbers start;
        std::vector<int> hits;
        Numbers end;
    };
    const Case cases[] = {
        {false, {3, 2, 0}, {5}, {3, 1, 0}},
        {false, {3, 2, 0}, {5, 1}, {2, 1, 0}},
        {false, {3, 1, 0}, {3}, {0, 0, 0}},
        {false, {3, 2, 0}, {-4}, {3, 2, 0}},  // capped at the maximum
        {true, {4, 3, 0}, {1}, {3, 3, 0}},
        {true, {4, 3, 0}, {1, 3}, {3, 2, 0}},  // the next layer keeps the last point
        {false, {2, 1, 0}, {2, 2}, {0, 0, 0}}, // no layer left to use up
    };
    for (const Case& c : cases) {
        std::unique_ptr<CardActiveData> d;
        if (c.weaponRule) d = std::make_unique<WeaponCardActiveData>();
        else d = std::make_unique<CardActiveData>();
        // The second argument is the maximum. It equals the starting point here, which is why the
        // hit of -4, a heal, changes nothing.
        d->init(c.start.point, c.start.point, c.start.life, c.start.def);
        for (int hit : c.hits) d->addPoint(-hit);
        EXPECT_EQ(numbersOf(*d), c.end);
    }
}

TEST(CardActiveDataTest, FaceCardsAreOverOnlyWhenForced) {
    std::vector<std::unique_ptr<CardActiveData>> kinds;
    kinds.push_back(std::make_unique<EyeCardActiveData>());
    kinds.push_back(std::make_unique<MouthCardActiveData>());
    kinds.push_back(std::make_unique<EmptyCardActiveData>());
    for (auto& d : kinds) {
        // With each number at 0 these kinds still count as alive; only forceOver ends them. A
        // plain card is over as soon as it has no layers, even with point 1, as the last lines
        // show.
        d->init(0, 0, 0, 0);
        EXPECT_FALSE(d->isOver());
        d->forceOver = true;
        EXPECT_TRUE(d->isOver());
    }
    CardActiveData plain;
    plain.init(1, 1, 0, 0);
    EXPECT_TRUE(plain.isOver());
}

TEST(CardActiveDataTest, TheDisplayLagsWithoutRefreshAndLocksHold) {
    CardActiveData d;
    d.init(5, 9, 1, 0);
    // Passing false changes the real value at once and leaves the shown one behind; reset brings
    // both together again.
    d.setPoint(3, false);
    EXPECT_EQ(d.cardPoint(), 3);
    EXPECT_EQ(d.displayPoint(), 5);
    d.reset(7, 9, 2, 1);
    EXPECT_EQ(d.displayPoint(), 7);
    EXPECT_EQ(d.lifeObj.displayValue, 2);
    // While the lock is on, the loss of 3 is ignored and the point stays 7.
    d.setIsLookValue(true);
    d.addPoint(-3);
    EXPECT_EQ(d.cardPoint(), 7);
    // The count is held between 0 and 1: asking for 4 gives 1, asking for -2 gives 0.
    d.setInvincibleCount(4);
    EXPECT_EQ(d.invincibleCount(), 1);
    d.setInvincibleCount(-2);
    EXPECT_EQ(d.invincibleCount(), 0);
}

TEST(CardAtkParaTest, OnlyTheCopyForTheLastHitCarriesTheCallback) {
    CardAtkPara para;
    int runs = 0;
    para.aniCallBack = [&] { ++runs; };
    // Adding the same kind twice must leave one entry.
    para.addAttackType(CardAtkType::Splash);
    para.addAttackType(CardAtkType::Splash);
    EXPECT_EQ(para.atkTypeList.size(), 1u);
    // The argument is the number of hits still to come. With 2 left the copy goes out without the
    // callback and the original keeps it; with 1 left the callback moves to the copy and the
    // original is emptied. That way an attack of several hits reports its end once.
    auto first = para.copy(2);
    EXPECT_FALSE(first->aniCallBack);
    EXPECT_TRUE(para.aniCallBack);
    auto last = para.copy(1);
    EXPECT_FALSE(para.aniCallBack);
    last->runAniCallBack();
    // A second run must do nothing, because the first one uses the callback up.
    last->runAniCallBack();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(last->atkTypeList, para.atkTypeList);
}

// --- on the table -------------------------------------------------------------------------------

class AtkResolutionTest : public World {
protected:
    // A weapon held in the left hand, ready to strike.
    CardObject* weapon(int point = 4) {
        CardObject* w = place(SlotName::handL, Weapon);
        // The arguments are point, maximum, layers and defence, so the held weapon starts with 3
        // layers whatever its card data says. Tests that check the cost count down from 3.
        w->activeData->reset(point, 9, 3, 0);
        return w;
    }
    // The texts of the damage popups shown so far.
    std::vector<std::string> hurtTexts() {
        std::vector<std::string> out;
        // The cast relies on this group holding nothing but HurtUnit objects. The texts are
        // copied, so the list stays valid after the popups are gone.
        for (Unit* u : table->unitManager->units(UnitGroup::HurtUnit)) out.push_back(static_cast<HurtUnit*>(u)->desc);
        return out;
    }
    static std::string text(int id) { return QuillFrameWork::TextLib::Instance().GetString(id); }
};

// Defence 3 lets 2 of a hit of 5 through, with or without wear; wear only decides whether the
// defence is used up, here from 3 to 0, or from 3 to 1 by a hit of 2. Invincibility swallows the
// whole hit and pays one count for it. Overkill passes both by: a hit of 1 takes the point and
// both layers, while defence 3 and the count of 1 stay as they were.
TEST_F(AtkResolutionTest, AbsorptionByInvincibilityAndDefence) {
    struct Case {
        const char* name;
        Numbers start;
        int invincible;
        int hit;
        bool wear;
        bool overKill;
        Numbers end;
        int invincibleAfter;
        int shownText;  // 0: the damage text below
        const char* shownDamage;
    };
    const Case cases[] = {
        {"no wear", {9, 1, 3}, 0, 5, false, false, {7, 1, 3}, 0, 0, "-2"},
        {"wear", {9, 1, 3}, 0, 5, true, false, {7, 1, 0}, 0, 0, "-2"},
        {"worn but absorbed", {9, 1, 3}, 0, 2, true, false, {9, 1, 1}, 0, 99, ""},
        {"absorbed without wear", {9, 1, 3}, 0, 2, false, false, {9, 1, 3}, 0, 99, ""},
        {"invincible", {9, 1, 0}, 1, 5, false, false, {9, 1, 0}, 0, 63, ""},
        {"overkill", {9, 2, 3}, 1, 1, false, true, {0, 0, 3}, 1, 0, "-1"},
    };
    for (const Case& c : cases) {
        CardObject* target = place(SlotName::room1, ArmouredMonster);
        // Sets point, layers and defence afresh for the case; the invincible count has a setter of
        // its own.
        target->activeData->reset(c.start.point, 9, c.start.life, c.start.def);
        target->activeData->setInvincibleCount(c.invincible);
        CardObject* w = weapon(c.hit);
        // The listener changes the attack before launch, which is how these tests reach settings
        // the weapon card itself does not have. It holds a reference to the current case, so it is
        // removed at the end of the round.
        w->onPreAtkAction.add(this, [&](CardAtkPara* para) {
            para->canChangeDefence = c.wear;
            para->overKill = c.overKill;
        });
        w->triggerAtkAction(target, nullptr, true);
        step(13);  // the projectile lands
        EXPECT_EQ(numbersOf(*target->activeData), c.end) << c.name;
        EXPECT_EQ(target->activeData->invincibleCount(), c.invincibleAfter) << c.name;
        std::vector<std::string> shown = hurtTexts();
        // ASSERT, not EXPECT, because back() on an empty list is undefined.
        ASSERT_FALSE(shown.empty()) << c.name;
        EXPECT_EQ(shown.back(), c.shownText ? text(c.shownText) : std::string(c.shownDamage)) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        w->onPreAtkAction.removeAll(this);
        table->removeCardObject(w, false, CardDeathType::Normal);
        // A beaten target has already left the table once things have settled. The survivors are
        // removed here to free room1 for the next case.
        if (!target->isOver) table->removeCardObject(target, false, CardDeathType::Normal);
    }
}

// The target weapon starts at point 4 with 3 layers. A hit of 3 leaves point 1 and the layers
// untouched, but a hit of 4 takes the last point and with it each layer. This differs from
// addPoint on the same kind of data, which would give up a single layer.
TEST_F(AtkResolutionTest, AWeaponHitForAtLeastItsPointLosesEveryLayer) {
    const std::pair<int, Numbers> cases[] = {{4, {0, 0, 0}}, {3, {1, 3, 0}}, {9, {0, 0, 0}}};
    for (auto [hit, end] : cases) {
        CardObject* target = place(SlotName::room1, Weapon);
        CardObject* monster = place(SlotName::room2, Monster);
        // The strength of the hit is passed in, so the monster's own point plays no part.
        monster->triggerAtkActionBySkill(target, hit, nullptr, true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(numbersOf(*target->activeData), end) << hit;
        for (CardObject* card : {target, monster})
            if (!card->isOver) table->removeCardObject(card, false, CardDeathType::Normal);
    }
}

// An attack has two halves. Launching runs the attacker's preAtk and atkOver events and pays the
// cost; the target's events and the loss of points follow when the projectile lands. Code that
// listens to atkOver must not expect the target to be hurt yet.
TEST_F(AtkResolutionTest, AHitLandsOneStepLaterUnderItsOwnHold) {
    CardObject* target = place(SlotName::room1, Monster);
    CardObject* w = weapon(1);
    std::vector<std::string> order;
    w->onPreAtkAction.add(this, [&](CardAtkPara*) { order.push_back("preAtk"); });
    w->onAtkOverAction.add(this, [&](CardAtkPara*) { order.push_back("atkOver"); });
    w->onAtkHurtTargetAction.add(this, [&](CardAtkPara*) { order.push_back("atkHurtTarget"); });
    target->onPreBeAtkAction.add(this, [&](CardAtkPara*) { order.push_back("preBeAtk"); });
    target->onPreHurtAction.add(this, [&](CardAtkPara*) { order.push_back("preHurt"); });
    target->onHurtAction.add(this, [&](CardAtkPara*) { order.push_back("hurt"); });
    w->triggerAtkAction(target, nullptr, true);
    // Nothing has been stepped so far, so these two events ran inside the trigger call itself.
    EXPECT_EQ(order, (std::vector<std::string>{"preAtk", "atkOver"}));
    EXPECT_EQ(w->activeData->cardLife(), 2);  // the weapon's layer is paid at launch
    // The flying projectile holds the table, so the player cannot act between launch and landing.
    EXPECT_FALSE(table->canAddPlayerObjectResult());
    // After 11 steps the target still has its 3 points; after 13 it has 2. The landing thus falls
    // on step 12 or 13, and other tests step 13 to get past it.
    step(11);
    EXPECT_EQ(target->activeData->cardPoint(), 3);
    step(2);
    EXPECT_EQ(target->activeData->cardPoint(), 2);
    // The target's two pre-events come first, then the attacker hears of the hit, and the target's
    // own hurt event closes the order.
    EXPECT_EQ(order, (std::vector<std::string>{"preAtk", "atkOver", "preBeAtk", "preHurt", "atkHurtTarget", "hurt"}));
    EXPECT_FALSE(table->canAddPlayerObjectResult());  // the hurt plays
    ASSERT_TRUE(settle());
}

// With two hits, striking back after each would cost the heart twice. The monster goes from 3 to 1
// and answers once with the point it has left, so the heart falls from 10 to 9. The weak monster
// has 5 points and falls to two hits of 4, which leaves the heart at 10.
TEST_F(AtkResolutionTest, HitBackComesAfterTheLastHitAndOnlyFromASurvivor) {
    struct Case {
        int monster;
        int weaponPoint;
        int heartAfter;
    };
    const Case cases[] = {
        {Monster, 1, 9},     // survives with point 1 and strikes back for 1
        {WeakMonster, 4, 10}, // beaten by the second hit: no strike back
    };
    for (const Case& c : cases) {
        CardObject* heart = place(SlotName::heart, Heart);
        CardObject* target = place(SlotName::room1, c.monster);
        CardObject* w = weapon(c.weaponPoint);
        w->onPreAtkAction.add(this, [](CardAtkPara* para) {
            para->atkCount = 2;
            para->isHitBack = true;
        });
        w->triggerAtkAction(target, nullptr, true);
        ASSERT_TRUE(settle());
        EXPECT_EQ(heart->activeData->cardPoint(), c.heartAfter) << c.monster;
        table->removeCardObject(w, false, CardDeathType::Normal);
        if (!target->isOver) table->removeCardObject(target, false, CardDeathType::Normal);
    }
}

// The strike back starts only after the first hit has landed, so there must be no gap between the
// two holds in which the waiting count could slip through.
TEST_F(AtkResolutionTest, AWaitingCountRunsOnlyAfterTheStrikeBackHasPlayed) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* target = place(SlotName::room1, Monster);
    CardObject* w = weapon(1);
    std::vector<std::string> order;
    heart->onHurtAction.add(this, [&](CardAtkPara*) { order.push_back("heart hurt"); });
    // Records the moment the table runs its count; the order of the two entries is the whole test.
    table->onCardObjectAutoActOverAction.add(this, [&] { order.push_back("count"); });
    w->onPreAtkAction.add(this, [](CardAtkPara* para) { para->isHitBack = true; });
    w->triggerAtkAction(target, nullptr, true);
    table->prepareAddPlayerAction();  // held back by the projectile
    ASSERT_TRUE(settle());
    EXPECT_EQ(order, (std::vector<std::string>{"heart hurt", "count"}));
}

// The weapon hits for 2 and the extra point is 1. Splash takes 2 from the aimed monster and 1 from
// a direct neighbour in the row, piercing takes 1 from the cards behind it up to the boss, and an
// area attack takes the full 2 from the monsters of the same row. Cards of another kind, such as
// the Npc or the weapon lying in the row, lose nothing.
TEST_F(AtkResolutionTest, AttackKindsReachTheirNeighbours) {
    using SN = SlotName;
    struct Case {
        const char* name;
        std::vector<CardAtkType> kinds;
        SN aimed;
        std::map<SN, int> cards;          // slot -> card id
        std::map<SN, int> pointLost;      // expected loss per slot
    };
    const Case cases[] = {
        {"splash", {CardAtkType::Splash}, SN::room2,
         {{SN::room1, Monster}, {SN::room2, Monster}, {SN::room3, Npc}}, {{SN::room1, 1}, {SN::room2, 2}, {SN::room3, 0}}},
        {"splash at the end of the row", {CardAtkType::Splash}, SN::room1,
         {{SN::room1, Monster}, {SN::room2, Monster}, {SN::room3, Monster}}, {{SN::room1, 2}, {SN::room2, 1}, {SN::room3, 0}}},
        {"piercing", {CardAtkType::Puncture}, SN::room1,
         {{SN::room1, Monster}, {SN::room11, Monster}, {SN::boss, Monster}, {SN::room2, Monster}},
         {{SN::room1, 2}, {SN::room11, 1}, {SN::boss, 1}, {SN::room2, 0}}},
        {"area", {CardAtkType::Aoe}, SN::room2,
         {{SN::room1, Monster}, {SN::room2, Monster}, {SN::room3, Weapon}, {SN::room21, Monster}},
         {{SN::room1, 2}, {SN::room2, 2}, {SN::room3, 0}, {SN::room21, 0}}},
    };
    for (const Case& c : cases) {
        std::map<SN, CardObject*> placed;
        for (auto [slot, id] : c.cards) placed[slot] = place(slot, id);
        std::map<SN, int> before;
        // Points are noted before the attack because the cards differ in what they start with;
        // only the loss is compared.
        for (auto [slot, card] : placed) before[slot] = card->activeData->cardPoint();
        CardObject* w = weapon(2);
        w->onPreAtkAction.add(this, [&](CardAtkPara* para) {
            para->extraPoint = 1;
            for (CardAtkType k : c.kinds) para->addAttackType(k);
        });
        w->triggerAtkAction(placed.at(c.aimed), nullptr, true);
        ASSERT_TRUE(settle()) << c.name;
        for (auto [slot, lost] : c.pointLost)
            EXPECT_EQ(before[slot] - placed[slot]->activeData->cardPoint(), lost) << c.name << " " << enumName(slot);
        table->removeCardObject(w, false, CardDeathType::Normal);
        // Clears the row, since the next case places its cards in the same slots.
        for (auto [slot, card] : placed) table->removeCardObject(card, false, CardDeathType::Normal);
    }
}

TEST_F(AtkResolutionTest, AnAreaAttackOnTheBodyReachesTheHeartAndBothHands) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* hand = place(SlotName::handL_empty, HandL);
    CardObject* monster = place(SlotName::room1, Monster);
    CardObject* w = weapon(2);
    w->onPreAtkAction.add(this, [](CardAtkPara* para) { para->addAttackType(CardAtkType::Aoe); });
    // Aimed at the empty hand, the attack still costs the heart 2 of its 10 points, while the
    // monster in the room keeps its 3: an area attack stays on the side it was aimed at.
    w->triggerAtkAction(hand, nullptr, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heart->activeData->cardPoint(), 8);
    EXPECT_EQ(monster->activeData->cardPoint(), 3);
}

TEST_F(AtkResolutionTest, AFreeUseLetsAWeaponStrikeTwiceBeforePaying) {
    CardObject* target = place(SlotName::room1, ArmouredMonster);
    // Without this the defence would absorb the hits of 1, and the final check could not count
    // them.
    target->activeData->setDefence(0);
    CardObject* w = weapon(1);
    // One free use: the first strike leaves the weapon at 3 layers, the second pays and leaves 2.
    // Both strikes hurt, taking the target from 9 to 7.
    w->activeData->ignoreCostPointCount = 1;
    w->triggerAtkAction(target, nullptr, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(w->activeData->cardLife(), 3);
    w->triggerAtkAction(target, nullptr, true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(w->activeData->cardLife(), 2);
    EXPECT_EQ(target->activeData->cardPoint(), 7);
}

TEST_F(AtkResolutionTest, AMonsterStrikePaysALayerAndAStrikeWithoutHitsStillCallsBack) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* monster = place(SlotName::room1, Monster);
    int called = 0;
    // The callback has already run when the call returns, before the hit lands. The monster pays
    // one of its 2 layers at once, and the heart later loses the monster's 3 points, 10 to 7.
    monster->triggerAtkAction(heart, [&] { ++called; }, false);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(monster->activeData->cardLife(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heart->activeData->cardPoint(), 7);

    int paraCalled = 0;
    monster->onPreAtkAction.add(this, [&](CardAtkPara* para) {
        // With no hits there is no projectile to carry the callback, so the launch has to run it
        // itself; otherwise whoever waits for the end of the attack would wait for good. The heart
        // stays at 7.
        para->atkCount = 0;
        para->aniCallBack = [&] { ++paraCalled; };
    });
    monster->triggerAtkAction(heart, nullptr, true);
    EXPECT_EQ(paraCalled, 1);
    EXPECT_EQ(table->unitManager->count(UnitGroup::Bullet), 0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heart->activeData->cardPoint(), 7);
}

// Unlike the monster above, the chest keeps its layer at launch and the callback stays silent.
// Only once the hit has played out is the callback run, a single time, and the chest over; the
// heart has lost 2.
TEST_F(AtkResolutionTest, AChestPaysAndOffersItsLootOnlyAfterItsHitHasPlayed) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* chest = place(SlotName::room1, Chest);
    int called = 0;
    chest->triggerAtkAction(heart, [&] { ++called; }, true);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(chest->activeData->cardLife(), 1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(heart->activeData->cardPoint(), 8);
    EXPECT_TRUE(chest->isOver);
}

TEST_F(AtkResolutionTest, AKilledCardDiesOnlyAfterItsHurtHasPlayed) {
    CardObject* target = place(SlotName::room1, WeakMonster);
    CardObject* w = weapon(5);
    w->triggerAtkAction(target, nullptr, true);
    step(13);
    // The numbers say beaten from the moment of landing, but the card itself stays in its slot
    // while the hurt plays. Code that runs in between has to ask activeData, not the state,
    // whether a card can still fight.
    EXPECT_TRUE(target->activeData->isOver());
    EXPECT_EQ(target->state(), S::Stay);  // the hurt holds it
    // By 31 steps after the launch the hurt has released the card and its death is under way; the
    // slot is empty only after settling.
    step(18);
    EXPECT_NE(target->state(), S::Stay);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(target->isOver);
    EXPECT_EQ(table->getCardObject(SlotName::room1), nullptr);
}

// A hit may arrive when its target is beaten or has left the table. It must then hurt nobody, yet
// still run the callback once, and leave no hold behind that would block the player.
TEST_F(AtkResolutionTest, AHitOnABeatenOrRemovedCardOnlyEndsTheWait) {
    CardObject* target = place(SlotName::room1, Monster);
    int called = 0;
    CardAtkPara* para = target->newAtkPara();
    para->point = 1;
    para->aniCallBack = [&] { ++called; };
    target->activeData->setPoint(0, true);
    // Writes 0 straight into the point value as well, so that the card stands at 0 whatever
    // setPoint does about its layers.
    target->activeData->pointObj.setValue(0);
    target->hurt(para);
    EXPECT_EQ(called, 1);
    table->removeCardObject(target, false, CardDeathType::Normal);
    CardAtkPara* late = target->newAtkPara();
    late->point = 1;
    late->aniCallBack = [&] { ++called; };
    target->hurt(late);
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

// The heart goes from 8 to its maximum of 10 at once, and the drug's numbers are used up in the
// same call. What takes time is the display: a hold named after the heart keeps the table waiting,
// and the drug card itself leaves only after that.
TEST_F(AtkResolutionTest, AHealIsCappedAndHoldsTheTableWhileItPlays) {
    CardObject* heart = place(SlotName::heart, Heart);
    heart->activeData->setPoint(8);
    CardObject* drug = place(SlotName::room1, Drug);
    drug->triggerCureAction(heart, nullptr);
    EXPECT_EQ(heart->activeData->cardPoint(), 10);
    EXPECT_TRUE(drug->activeData->isOver());
    const std::string cureKey = "Cure" + heart->key;
    EXPECT_TRUE(table->canAddPlayerObject.entries().count(cureKey));
    // Brackets the length of the hold: still there after 32 steps, gone after 36.
    step(32);
    EXPECT_TRUE(table->canAddPlayerObject.entries().count(cureKey));
    step(4);
    EXPECT_FALSE(table->canAddPlayerObject.entries().count(cureKey));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(drug->isOver);
}

// Here the test drives the strike object by hand with start, update and stop, so that frames can
// be counted exactly.
TEST_F(AtkResolutionTest, TheTimedStrikeWindsUpStrikesAndReturns) {
    CardObject* target = place(SlotName::room1, Monster);
    CardObject* w = weapon(1);
    int strikeFrame = -1;
    int frame = 0;
    w->onPreAtkAction.add(this, [&](CardAtkPara*) { strikeFrame = frame; });
    auto atk = BaseObject::create<CardAtkObject>(w, target);
    atk->start();
    // The limit of 120 frames ends the loop when the strike never finishes; the frame check below
    // then fails instead of the test hanging.
    while (!atk->isOver() && frame < 120) {
        ++frame;
        atk->update(kFrame);
    }
    // Strictly after 1/3 s, and over about 0.8 s after the start.
    EXPECT_NEAR(strikeFrame, 20, 1);
    EXPECT_NEAR(frame, 48, 2);
    atk->stop();
    // The strike object being over does not mean that the hit has landed, so the table is settled
    // before the loss from 3 to 2 is checked.
    ASSERT_TRUE(settle());
    EXPECT_EQ(target->activeData->cardPoint(), 2);
}

// Three actions must give exactly three sounds in order: a block, since a hit of 2 does not get
// through defence 3, then a hit that hurts, then the heal. An extra or a missing sound fails the
// comparison too.
TEST_F(AtkResolutionTest, HitsBlocksAndHealsSound) {
    using QuillFrameWork::EnumSoundType;
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* target = place(SlotName::room1, ArmouredMonster);
    CardObject* w = weapon(2);
    w->triggerAtkAction(target, nullptr, true);  // absorbed by defence 3
    ASSERT_TRUE(settle());
    target->activeData->setDefence(0);
    w->triggerAtkAction(target, nullptr, true);
    ASSERT_TRUE(settle());
    heart->activeData->setPoint(5);
    place(SlotName::room2, Drug)->triggerCureAction(heart, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen->playedSounds(), (std::vector<EnumSoundType>{EnumSoundType::F_block_metal_heavy,
                                                                  EnumSoundType::F_kill, EnumSoundType::B_Heal}));
}

// --- previews ------------------------------------------------------------------------------------

// The preview of an attack predicts the numbers the real attack leaves.
TEST_F(AtkResolutionTest, PreviewsPredictTheRealOutcome) {
    struct Case {
        const char* name;
        int attacker;        // card id; a weapon is held, the rest strike from room2
        int target;
        std::function<void(CardAtkPara*)> change;
    };
    const Case cases[] = {
        {"weapon", Weapon, Monster, nullptr},
        {"weapon two hits", Weapon, Monster, [](CardAtkPara* p) { p->atkCount = 2; }},
        {"weapon into defence", Weapon, ArmouredMonster, [](CardAtkPara* p) { p->canChangeDefence = true; }},
        {"weapon overkill", Weapon, ArmouredMonster, [](CardAtkPara* p) { p->overKill = true; }},
        {"weapon splash", Weapon, Monster, [](CardAtkPara* p) { p->addAttackType(CardAtkType::Splash); p->extraPoint = 2; }},
        {"monster on heart", Monster, Heart, nullptr},
        {"monster hit back", Weapon, Monster, [](CardAtkPara* p) { p->isHitBack = true; }},
        {"chest on heart", Chest, Heart, nullptr},
    };
    for (const Case& c : cases) {
        CardObject* heart = place(SlotName::heart, Heart);
        // When the heart is the target, both names mean the same card, and it appears twice in the
        // list below.
        CardObject* target = c.target == Heart ? heart : place(SlotName::room1, c.target);
        CardObject* neighbour = place(SlotName::room2, Monster);
        CardObject* attacker = c.attacker == Weapon ? weapon(2) : place(SlotName::room3, c.attacker);
        // Preview and real attack raise separate events, so the change is hooked to both; with
        // only one, the two attacks would differ from the start. Cases without a change hold an
        // empty function, which must not be called.
        if (c.change) {
            attacker->onPreAtkAction.add(this, [&](CardAtkPara* p) { c.change(p); });
            attacker->onPreAtkActionByPreView.add(this, [&](CardAtkPara* p) { c.change(p); });
        }
        std::vector<CardObject*> cards{heart, target, neighbour, attacker};
        // Starts the preview numbers from the real ones; this has to happen before the trial
        // attack.
        for (CardObject* card : cards) card->refreshPreViewData();
        attacker->triggerAtkActionByPreview(target, nullptr, true);
        std::vector<Numbers> predicted;
        // The forecast is copied before hidePreview, which puts the preview numbers back to the
        // real ones.
        for (CardObject* card : cards) predicted.push_back(numbersOf(*card->previewActiveData));
        for (CardObject* card : cards) card->hidePreview();
        attacker->triggerAtkAction(target, nullptr, true);
        ASSERT_TRUE(settle()) << c.name;
        for (size_t i = 0; i < cards.size(); ++i)
            EXPECT_EQ(numbersOf(*cards[i]->activeData), predicted[i]) << c.name << " card " << i;
        for (CardObject* card : cards)
            if (!card->isOver) table->removeCardObject(card, false, CardDeathType::Normal);
    }
}

// The trial attack beats the weak monster on paper: the preview death event fires once and the
// weapon's preview drops from 3 layers to 2. The real point of 5 and the real 3 layers stay, no
// projectile is made and the table is not held.
TEST_F(AtkResolutionTest, APreviewChangesNoRealNumberAndAnnouncesADeath) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* target = place(SlotName::room1, WeakMonster);
    CardObject* w = weapon(5);
    int deaths = 0;
    target->onDeathActionByPreview.add(this, [&] { ++deaths; });
    target->refreshPreViewData();
    w->refreshPreViewData();
    w->triggerAtkActionByPreview(target, nullptr, true);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(target->activeData->cardPoint(), 5);
    EXPECT_EQ(w->activeData->cardLife(), 3);
    EXPECT_EQ(w->previewActiveData->cardLife(), 2);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    EXPECT_EQ(table->unitManager->count(UnitGroup::Bullet), 0);
    target->hidePreview();
    // Hiding the preview must undo the forecast death, so the preview shows 5 points again.
    EXPECT_EQ(target->previewActiveData->cardPoint(), 5);
    (void)heart;
}

TEST_F(AtkResolutionTest, DraggingOverATargetPreviewsTheDragOutcome) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* monster = place(SlotName::room1, Monster);
    QuillHost::PointerEventData data;
    // The drag has to begin first, since the monster's enter event previews the outcome for the
    // card being dragged.
    heart->CardProtoOnBeginDrag(data);
    monster->CardProtoOnPointerEnter(data);
    // The forecast is that of the monster striking: the heart drops from 10 to 7 and the monster
    // pays one of its 2 layers. Leaving the monster takes the forecast back while the drag goes
    // on.
    EXPECT_EQ(heart->previewActiveData->cardPoint(), 7);
    EXPECT_EQ(monster->previewActiveData->cardLife(), 1);
    monster->CardProtoOnPointerLeave(data);
    EXPECT_EQ(heart->previewActiveData->cardPoint(), 10);
    heart->CardProtoOnEndDrag(data);
}

} // namespace
} // namespace BattleTest
