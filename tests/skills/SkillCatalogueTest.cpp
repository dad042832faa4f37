// The skill classes: what each does with effect target None (the event's
// source and target), with one card, and in a preview.
#include "support/SkillTestWorld.h"

#include "battle/CardBuff.h"
#include "battle/PlayerCardObject.h"
#include "data/DataUtils.h"

#include <functional>

namespace SkillTest {
namespace {

using QuillFrameWork::LogCapture;
using QuillFrameWork::LogLevel;

// The skills sit on a card of their own while three equal monsters take the effects. Source and
// target play the event, and obj stays out of it, so it shows whether an effect spreads and serves
// as the single card in tests by object.
class SkillCatalogueTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        heart = place(SlotName::heart, 1);
        place(SlotName::handL_empty, 21);
        place(SlotName::handR_empty, 22);
        own = place(SlotName::extra, 500);
        source = place(SlotName::room1, 100);  // point 3 of 5, life 2
        target = place(SlotName::room2, 100);
        obj = place(SlotName::room3, 100);
        // Two rounds leave room for the skills that take rounds away: type 14 takes 1 and type 40
        // takes 2.
        for (CardObject* card : {source, target, obj}) card->activeData->setRound(2);
    }

    // Puts a skill with a new id on the own card. No condition is named, because the tests fire it
    // by hand. The values e1 and e2 carry extra settings such as a skill id.
    CardBaseSkillObject* skillOf(int eftType, int value, EffectTarget where, int e1 = 0, int e2 = 0) {
        return give(own, {.id = nextId++, .eftType = eftType, .target = where, .e1 = e1, .e2 = e2}, value);
    }
    // Fires as a condition would: with the event's source and target.
    void fire(CardBaseSkillObject* skill, SkillPara para = {}) { skill->triggerSkill(source, target, nullptr, para); }
    // The preview numbers are first brought back to the real ones on each card. Without this, the
    // changes of an earlier preview would be counted again.
    void firePreview(CardBaseSkillObject* skill, SkillPara para = {}) {
        for (CardObject* card : table->cardObjectList) card->refreshPreViewData();
        skill->triggerSkillByPreview(source, target, nullptr, para);
    }

    CardObject* heart = nullptr;
    CardObject* own = nullptr;
    CardObject* source = nullptr;
    CardObject* target = nullptr;
    CardObject* obj = nullptr;
    int nextId = 7300;
};

// --- numbers ---------------------------------------------------------------------------------

enum class Number { Point, Life, Defence, Round, Invincible, FreeUse };

// Takes the numbers by reference, so one reader serves both the real and the preview side of a
// card.
int read(CardActiveData& numbers, Number number) {
    switch (number) {
    case Number::Point: return numbers.cardPoint();
    case Number::Life: return numbers.cardLife();
    case Number::Defence: return numbers.cardDef();
    case Number::Round: return numbers.round;
    case Number::Invincible: return numbers.invincibleCount();
    case Number::FreeUse: return numbers.ignoreCostPointCount;
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return 0;
}

// The expected values are changes, not final numbers. A zero for the source marks a skill that
// acts on the target alone when its effect target is None.
struct NumberCase {
    int eftType;
    int value;
    Number number;
    int sourceByNone, targetByNone, byObject;  // changes of the real number
    bool hasPreview;                           // the preview makes the same changes
};

TEST_F(SkillCatalogueTest, NumberSkillsChangeTheRightCards) {
    // Type 40 has two rows because it changes two numbers: one more free use and two rounds fewer.
    const NumberCase cases[] = {
        {14, 1, Number::Round, 0, -1, -1, true},   {15, 1, Number::Point, 1, 1, 1, true},
        {16, 1, Number::Point, -1, -1, -1, true},  {22, 2, Number::Life, 2, 2, 2, true},
        {23, 1, Number::Life, -1, -1, -1, true},   {24, 2, Number::Defence, 2, 2, 2, true},
        {25, 2, Number::Defence, -2, -2, -2, true}, {33, 1, Number::Invincible, 0, 1, 1, true},
        {40, 1, Number::FreeUse, 0, 1, 1, true},    {40, 1, Number::Round, 0, -2, -2, true},
    };
    // The starting numbers keep clear of the limits. Defence 3 can lose 2 without being cut at 0,
    // and invincibility starts at 0 because it does not rise above 1.
    auto freshNumbers = [&] {
        for (CardObject* card : {source, target, obj}) {
            card->activeData->reset(3, 5, 2, 3);
            card->activeData->setRound(2);
            card->activeData->setInvincibleCount(0);
            card->activeData->ignoreCostPointCount = 0;
        }
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE("effect type " + std::to_string(c.eftType));
        freshNumbers();
        // Reads the real number at the moment of the call, so it is also used after a firing. The
        // starting values are the saved s0, t0 and o0.
        auto before = [&](CardObject* card) { return read(*card->activeData, c.number); };
        int s0 = before(source), t0 = before(target), o0 = before(obj);

        // The preview comes first, while the real numbers are still at their start, so the two
        // checks on them prove that a preview leaves them alone.
        firePreview(skillOf(c.eftType, c.value, EffectTarget::None));
        EXPECT_EQ(read(*source->previewActiveData, c.number) - s0, c.hasPreview ? c.sourceByNone : 0);
        EXPECT_EQ(read(*target->previewActiveData, c.number) - t0, c.hasPreview ? c.targetByNone : 0);
        EXPECT_EQ(before(source), s0);
        EXPECT_EQ(before(target), t0);

        fire(skillOf(c.eftType, c.value, EffectTarget::None));
        EXPECT_EQ(before(source) - s0, c.sourceByNone);
        EXPECT_EQ(before(target) - t0, c.targetByNone);
        EXPECT_EQ(before(obj), o0);

        // Now obj is the event's target. It was not touched before, so o0 is still its starting
        // value.
        skillOf(c.eftType, c.value, EffectTarget::Target)->triggerSkill(source, obj, nullptr);
        EXPECT_EQ(before(obj) - o0, c.byObject);
    }
}

// Defence stops at 0 and no debt is kept: 1 - 3 gives 0, another - 2 stays 0, and + 1 then gives
// 1. A stored negative value would swallow that gain.
TEST_F(SkillCatalogueTest, ArmourTakenPastZeroLeavesTheCardBare) {
    target->activeData->reset(3, 5, 2, 1);
    firePreview(skillOf(25, 3, EffectTarget::None));
    EXPECT_EQ(target->previewActiveData->cardDef(), 0);
    fire(skillOf(25, 3, EffectTarget::None));
    EXPECT_EQ(target->activeData->cardDef(), 0);
    // Again on a bare card: still 0, and the next gain counts in full.
    fire(skillOf(25, 2, EffectTarget::None));
    EXPECT_EQ(target->activeData->cardDef(), 0);
    fire(skillOf(24, 1, EffectTarget::None));
    EXPECT_EQ(target->activeData->cardDef(), 1);
}

// Points and the layer's starting points move together: 3 + 2 makes both 5, and taking 1 brings
// the start to 4.
TEST_F(SkillCatalogueTest, PointSkillsMoveTheStartOfAFreshLayerAndShowTheirMarks) {
    fire(skillOf(15, 2, EffectTarget::None));
    EXPECT_EQ(point(target), 5);
    EXPECT_EQ(target->activeData->initCardPoint, 5);
    fire(skillOf(16, 1, EffectTarget::None));
    EXPECT_EQ(target->activeData->initCardPoint, 4);
    // A card changed as both source and target changes once.
    skillOf(15, 1, EffectTarget::None)->triggerSkill(obj, obj, nullptr);
    // 3 + 1 = 4. Treating the same card once as source and once as target would give 5.
    EXPECT_EQ(point(obj), 4);
}

TEST_F(SkillCatalogueTest, InvincibilityStaysAtOne) {
    target->activeData->setInvincibleCount(1);
    fire(skillOf(33, 1, EffectTarget::None));
    EXPECT_EQ(target->activeData->invincibleCount(), 1);
}

// The numbers end as soon as the skill fires, but the card's own isOver is checked only after the
// table has run. The source keeps its numbers, since the skill ends the target alone.
TEST_F(SkillCatalogueTest, TheEndSkillEndsACardAtOnce) {
    firePreview(skillOf(20, 0, EffectTarget::None));
    EXPECT_TRUE(target->previewActiveData->isOver());
    EXPECT_FALSE(target->activeData->isOver());
    fire(skillOf(20, 0, EffectTarget::None));
    // Every layer is gone (the live numbers keep life at 0, not below).
    EXPECT_EQ(life(target), 0);
    EXPECT_EQ(point(target), 0);
    EXPECT_TRUE(target->activeData->isOver());
    EXPECT_FALSE(source->activeData->isOver());
    step();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(target->isOver);
}

// --- attacks -------------------------------------------------------------------------------

struct AttackCase {
    int eftType;
    // Tells whether the attack carries the expected change, so that one loop can check flags,
    // numbers and lists alike.
    std::function<bool(const CardAtkPara&)> changed;
};

TEST_F(SkillCatalogueTest, AttackSkillsChangeTheAttackThatWokeThem) {
    // The attacks below start with 1 point and the skills have value 2, so type 29 gives 1 + 2 =
    // 3. The comparisons with a list of one kind also show that no other kind was added.
    const AttackCase cases[] = {
        {28, [](const CardAtkPara& a) { return a.isHitBack; }},
        {29, [](const CardAtkPara& a) { return a.point == 3; }},
        {30, [](const CardAtkPara& a) { return !a.canCostLifeByAtkOver; }},
        {31, [](const CardAtkPara& a) { return a.ignoreDefence; }},
        {32, [](const CardAtkPara& a) { return a.atkCount == 3; }},
        {35, [](const CardAtkPara& a) { return a.atkTypeList == std::vector<CardAtkType>{CardAtkType::Aoe}; }},
        {36, [](const CardAtkPara& a) {
             return a.atkTypeList == std::vector<CardAtkType>{CardAtkType::Splash} && a.extraPoint == 2;
         }},
        {37, [](const CardAtkPara& a) { return a.canChangeDefence; }},
        {38, [](const CardAtkPara& a) { return !a.canCostPointByAtkOver; }},
        {41, [](const CardAtkPara& a) {
             return a.atkTypeList == std::vector<CardAtkType>{CardAtkType::Puncture} && a.extraPoint == 2;
         }},
    };
    for (const AttackCase& c : cases) {
        SCOPED_TRACE("effect type " + std::to_string(c.eftType));
        for (EffectTarget where : {EffectTarget::None, EffectTarget::Self, EffectTarget::InHand}) {
            // A new attack for each firing, since the changes add up: a second type 29 on the same
            // attack would give 5 points.
            CardAtkPara* real = attack(source, target, 1);
            fire(skillOf(c.eftType, 2, where), real);
            // Once per firing, however many cards the target names.
            EXPECT_TRUE(c.changed(*real)) << enumName(where);
            CardAtkPara* preview = attack(source, target, 1);
            firePreview(skillOf(c.eftType, 2, where), preview);
            EXPECT_TRUE(c.changed(*preview)) << enumName(where);
        }
        // No attack: nothing to change, the cost is still paid.
        CardBaseSkillObject* skill =
            give(own, {.id = nextId++, .eftType = c.eftType, .cost = CostType::LoseSkill}, 2);
        // The extra argument is a card and not an attack, which is the case where the skill finds
        // nothing to change.
        skill->triggerSkill(own, own, nullptr, own);
        EXPECT_TRUE(skill->activeData.forceOverByLoseSkill);
    }
}

// The kind is not listed twice, but the skill's value is still added to the extra points.
TEST_F(SkillCatalogueTest, AnAttackKindIsAddedOnce) {
    CardAtkPara* para = attack(source, target);
    para->addAttackType(CardAtkType::Splash);
    fire(skillOf(36, 1, EffectTarget::None), para);
    EXPECT_EQ(para->atkTypeList.size(), 1u);
    EXPECT_EQ(para->extraPoint, 1);
}

// --- transform (11) --------------------------------------------------------------------------

TEST_F(SkillCatalogueTest, TransformReplacesTheCardAfterItsExit) {
    // The change has two stages. The death type is set at once while the old card keeps its slot,
    // and the new card takes over once the exit has been played.
    fire(skillOf(11, 101, EffectTarget::None));
    EXPECT_EQ(target->deathType(), CardDeathType::Transform);
    EXPECT_EQ(table->getCardObject(SlotName::room2), target);
    ASSERT_TRUE(settle());
    CardObject* made = table->getCardObject(SlotName::room2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->cardData->id, 101);
    EXPECT_EQ(made->birthType, CardBirthType::Transform);
    EXPECT_TRUE(target->isOver);
}

// When the extra argument is an attack, the change is put off until that hit has been shown. Until
// then the target keeps its normal death type and can still take the hit.
TEST_F(SkillCatalogueTest, TransformByAnAttackWaitsForTheHitToBeShown) {
    CardAtkPara* hit = attack(source, target, 1);
    bool shown = false;
    hit->aniCallBack = [&] { shown = true; };
    fire(skillOf(11, 101, EffectTarget::None), hit);
    EXPECT_EQ(target->deathType(), CardDeathType::Normal);
    EXPECT_TRUE(table->canAddPlayerObjectResult());  // reported at once
    // Carries out the postponed hit; the new card can appear only after it has played.
    target->hurt(hit);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown);
    EXPECT_EQ(table->getCardObject(SlotName::room2)->cardData->id, 101);
}

TEST_F(SkillCatalogueTest, TransformIntoACountedRecordKeepsTheOldCount) {
    CardObject* slow = place(SlotName::room21, 103);  // action count 2
    // Record 110 has an action count of 999, but the new card goes on with the 2 of the card it
    // replaces.
    skillOf(11, 110, EffectTarget::Target)->triggerSkill(own, slow, nullptr);
    ASSERT_TRUE(settle());
    CardObject* made = table->getCardObject(SlotName::room21);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->cardData->actionCount, 2);
    // The record itself is untouched: a card dealt from it later has 999.
    EXPECT_EQ(add(SlotName::room31, 110)->cardData->actionCount, 999);
}

// No record has this id, so the old card stays in its slot and is not over.
TEST_F(SkillCatalogueTest, TransformIntoAMissingRecordDoesNothing) {
    fire(skillOf(11, 4242, EffectTarget::None));
    ASSERT_TRUE(settle());
    EXPECT_EQ(table->getCardObject(SlotName::room2), target);
    EXPECT_FALSE(target->isOver);
}

// A heart replaced by a skill is not the heart's death: only a heart that
// leaves the table otherwise loses the battle.
class HeartReplacementTest : public SkillCatalogueTest {
protected:
    void SetUp() override {
        SkillCatalogueTest::SetUp();
        // The earlier factory is kept by value inside the new one, which handles only the player's
        // class and passes other names on.
        auto made = table->cardFactory;
        table->cardFactory = [made](const std::string& className) -> std::unique_ptr<CardObject> {
            if (className == "PlayerCardObject") return std::make_unique<PlayerCardObject>();
            return made(className);
        };
        // Placed again because the heart from the base SetUp came from the old factory. The checks
        // below make sure that it is now a PlayerCardObject and that this exchange did not decide
        // the battle.
        heart = place(SlotName::heart, 1);
        ASSERT_NE(dynamic_cast<PlayerCardObject*>(heart), nullptr);
        ASSERT_EQ(screen->battleResult, BattleResult::None);
    }
    // Looks the slot up on each call, while the member heart still points to the old card.
    // Comparing the two shows whether a replacement took place.
    CardObject* heartNow() const { return table->getCardObject(SlotName::heart); }
};

TEST_F(HeartReplacementTest, ATransformedHeartKeepsTheBattleGoing) {
    // Record 1 is the heart's own record, so only the pointer tells the new card from the old one.
    skillOf(11, 1, EffectTarget::Target)->triggerSkill(own, heart, nullptr);
    ASSERT_TRUE(settle());
    ASSERT_NE(heartNow(), nullptr);
    EXPECT_NE(heartNow(), heart);
    EXPECT_TRUE(heart->isOver);
    EXPECT_EQ(screen->battleResult, BattleResult::None);
}

TEST_F(HeartReplacementTest, AHeartCopiedOverKeepsTheBattleGoing) {
    CardObject* otherHeart = place(SlotName::room11, 1);
    // With effect target None the source is copied into the target's slot. This happens at once,
    // so nothing has to settle before the slot is read.
    skillOf(39, 0, EffectTarget::None)->triggerSkill(otherHeart, heart, nullptr);
    ASSERT_NE(heartNow(), heart);
    EXPECT_EQ(heartNow()->birthType, CardBirthType::Transform);
    EXPECT_EQ(screen->battleResult, BattleResult::None);
}

// The counterpart to the two replacements: here no card takes the heart's place, and the battle is
// lost.
TEST_F(HeartReplacementTest, AHeartRemovedOtherwiseLosesTheBattle) {
    table->destroyAction(heart);
    EXPECT_EQ(screen->battleResult, BattleResult::Fail);
}

// --- cure (12) ---------------------------------------------------------------------------------

TEST_F(SkillCatalogueTest, CureHealsAndReportsWhenTheHealIsShown) {
    // Lowered from 6 so that there is something to heal.
    heart->activeData->setPoint(3);
    CardBaseSkillObject* byNone = skillOf(12, 2, EffectTarget::None);
    bool done = false;
    // The number changes within the call, but the callback waits until the heal has been shown.
    // Code that needs the heal to be over must rely on the callback.
    byNone->triggerSkill(heart, target, [&] { done = true; });
    EXPECT_EQ(point(heart), 5);  // the source heals
    EXPECT_FALSE(done);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(done);
    skillOf(12, 1, EffectTarget::Target)->triggerSkill(source, heart, nullptr);
    EXPECT_EQ(point(heart), 6);
    ASSERT_TRUE(settle());

    heart->refreshPreViewData();
    skillOf(12, 3, EffectTarget::Heart)->triggerSkillByPreview(own, own, nullptr);
    // 6 + 3 = 9: the heal is not cut at the 6 points the heart started with, and the real number
    // stays as it was.
    EXPECT_EQ(previewPoint(heart), 9);
    EXPECT_EQ(point(heart), 6);
}

// --- attack by skill (13) --------------------------------------------------------------------

TEST_F(SkillCatalogueTest, AttackBySkillStrikesWithItsValue) {
    // A weapon honours the attack's "no layer cost"; a monster always pays.
    CardObject* weapon = place(SlotName::room11, 200);
    CardBaseSkillObject* byNone = skillOf(13, 2, EffectTarget::None);
    bool done = false;
    byNone->triggerSkill(weapon, heart, [&] { done = true; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(done);
    // The strike uses the skill's value: 6 - 2 = 4.
    EXPECT_EQ(point(heart), 4);
    EXPECT_EQ(life(weapon), 3);

    CardObject* attacker = place(SlotName::room31, 100);
    // This skill sits on the attacker itself and names the heart as target, so the heart is struck
    // although the event names only the attacker.
    CardBaseSkillObject* byObject = give(attacker, {.id = nextId++, .eftType = 13, .target = EffectTarget::Heart}, 3);
    byObject->triggerSkill(attacker, attacker, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(point(heart), 1);
    // The monster paid a layer, 2 to 1, where the weapon above kept all 3.
    EXPECT_EQ(life(attacker), 1);

    heart->refreshPreViewData();
    byObject->triggerSkillByPreview(attacker, attacker, nullptr);
    // A strike of 3 on the remaining 1 point stops at 0 in the preview, and the real heart keeps
    // its point.
    EXPECT_EQ(previewPoint(heart), 0);
    EXPECT_EQ(point(heart), 1);
}

// --- skills on skills (17, 18, 19, 26, 27) ------------------------------------------------------

TEST_F(SkillCatalogueTest, GiveAndRemoveASkill) {
    // Skill 961: ByKill, attack + value.
    fire(skillOf(17, 0, EffectTarget::None, 961, 4));
    // For type 17 the first extra value names the skill to give and the second becomes its value,
    // here 961 with 4.
    ASSERT_EQ(target->skillObjectList.size(), 1u);
    CardSkill* given = target->skillObjectList[0];
    EXPECT_EQ(given->skillData->id, 961);
    EXPECT_EQ(given->value(), 4);
    // Given again: the value stays.
    skillOf(17, 0, EffectTarget::Target, 961, 9)->triggerSkill(source, target, nullptr);
    EXPECT_EQ(target->skillObjectList.size(), 1u);
    EXPECT_EQ(given->value(), 4);
    // Type 18 needs only the id of the skill to take away.
    fire(skillOf(18, 0, EffectTarget::None, 961));
    EXPECT_TRUE(target->skillObjectList.empty());
    // Read through the pointer kept from before, because the skill is no longer in the card's
    // list.
    EXPECT_EQ(given->baseState(), -1);
}

TEST_F(SkillCatalogueTest, TakeEverySkillOfACard) {
    give(target, {.id = 7390}, 2);
    give(target, {.id = 7391}, 5);
    give(own, {.id = 7391}, 1);
    // Taken before skillOf adds the taking skill, so that skill has to be counted in the sums
    // below.
    size_t ownBefore = own->skillObjectList.size();
    fire(skillOf(19, 0, EffectTarget::None));
    EXPECT_TRUE(target->skillObjectList.empty());
    // 7390 moved with its value; 7391 the own card had already, so it is lost.
    ASSERT_EQ(own->skillObjectList.size(), ownBefore + 2);  // the taker and 7390
    CardSkill* moved = own->skillObjectList.back();
    EXPECT_EQ(moved->skillData->id, 7390);
    EXPECT_EQ(moved->value(), 2);
    // A moved skill is marked as acquired and not as one of the new card's default skills.
    EXPECT_FALSE(moved->cardSkillIsDefault);
    // A card without skills gives nothing.
    fire(skillOf(19, 0, EffectTarget::None));
    // The only newcomer is the second taking skill itself: 2 + 1 = 3.
    EXPECT_EQ(own->skillObjectList.size(), ownBefore + 3);
}

// Types 26 and 27 pass the same checks. With an id in the first extra value only that skill rises,
// so b goes from 1 to 3 and a stays at 1.
TEST_F(SkillCatalogueTest, RaiseSkillValues) {
    for (int eftType : {26, 27}) {
        SCOPED_TRACE(eftType);
        CardObject* card = add(SlotName::room11, 100);
        CardSkill* a = give(card, {.id = nextId++}, 1);
        CardSkill* b = give(card, {.id = nextId++}, 1);
        skillOf(eftType, 2, EffectTarget::Target, b->skillData->id)->triggerSkill(own, card, nullptr);
        EXPECT_EQ(a->value(), 1);
        EXPECT_EQ(b->value(), 3);
        // eftValue1 0 raises every skill, its own too when on that card.
        CardBaseSkillObject* all = give(card, {.id = nextId++, .eftType = eftType, .target = EffectTarget::Self}, 1);
        // Without an id each skill on the card gains 1: a becomes 2, b becomes 4, and the raising
        // skill itself goes from 1 to 2.
        all->triggerSkill(card, card, nullptr);
        EXPECT_EQ(a->value(), 2);
        EXPECT_EQ(b->value(), 4);
        EXPECT_EQ(all->value(), 2);
        // Clears room11 for the card of the next effect type.
        table->removeCardObject(card, false, CardDeathType::Normal);
    }
}

// --- copy a card (39) ---------------------------------------------------------------------------

TEST_F(SkillCatalogueTest, CopyACardIntoAnotherSlot) {
    CardObject* weapon = place(SlotName::room11, 200);
    // By None the event's source is what gets copied, so the target's slot then holds a card with
    // the weapon's record.
    skillOf(39, 0, EffectTarget::None)->triggerSkill(weapon, target, nullptr);
    CardObject* copy = table->getCardObject(SlotName::room2);
    ASSERT_NE(copy, target);
    EXPECT_EQ(copy->cardData->id, 200);
    EXPECT_EQ(copy->birthType, CardBirthType::Transform);
    EXPECT_TRUE(target->isOver);
    // By object: the skill card's own record.
    skillOf(39, 0, EffectTarget::Target)->triggerSkill(source, obj, nullptr);
    // The event's source was a monster of record 100, so 500 proves that the copy comes from the
    // card carrying the skill.
    EXPECT_EQ(table->getCardObject(SlotName::room3)->cardData->id, 500);
}

// --- poison (42) --------------------------------------------------------------------------------

class RecordingBuff : public CardBuff {};

TEST_F(SkillCatalogueTest, PoisonPutsAPoisonBuffOnTheCard) {
    auto& classes = QuillFrameWork::DataUtils::Instance();
    // The registry is shared by the whole program, so a class that is already there is kept, and
    // one added here stays for later tests.
    if (!classes.hasClass("PoisonBuffObject")) classes.registerClass<CardBuff, RecordingBuff>("PoisonBuffObject");
    fire(skillOf(42, 3, EffectTarget::None));
    ASSERT_EQ(target->buffObjectList.size(), 1u);
    CardBuff* buff = target->buffObjectList[0];
    EXPECT_EQ(buff->cardObject, target);
    // The skill's value travels in the buff's config under "point".
    EXPECT_EQ(QuillFrameWork::getInt(buff->config, "point", 0), 3);
    EXPECT_EQ(QuillFrameWork::getInt(buff->config, "round", 0), 2);
    EXPECT_TRUE(source->buffObjectList.empty());
}

// --- no effect (10, 34) -------------------------------------------------------------------------

TEST_F(SkillCatalogueTest, SkillsWithoutEffectStillPay) {
    // In this fixture type 10 is the registered class and not a recorder.
    for (int eftType : {10, 34}) {
        CardBaseSkillObject* skill =
            give(own, {.id = nextId++, .eftType = eftType, .target = EffectTarget::Target, .cost = CostType::LoseSkill});
        int calls = 0;
        skill->triggerSkill(source, target, [&] { ++calls; });
        // The callback comes once and within the call itself, with nothing to settle first.
        EXPECT_EQ(calls, 1);
        // The cost was the skill itself, so paying it ends the skill although the effect did
        // nothing.
        EXPECT_TRUE(skill->isOver);
        EXPECT_EQ(point(target), 3);
    }
}

} // namespace
} // namespace SkillTest
