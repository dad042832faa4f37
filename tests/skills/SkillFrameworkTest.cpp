// One skill: the common gate of its condition, a firing with its lock, its
// cost and its target resolution, the eyes, lists, previews, creation and
// the data faults that skip a skill.
#include "support/SkillTestWorld.h"

#include <set>

namespace SkillTest {
namespace {

using QuillFrameWork::LogCapture;
using QuillFrameWork::LogLevel;
using SS = CardBaseSkillObjectStatus;

// Effect types used to see where a firing lands.
constexpr int kAddLife = 22;
// A cure changes the point at once but reports back only after the heal has been shown, while
// kAddLife finishes inside the call. Tests about locks and waiting therefore use the cure, and
// tests that read results straight away use the life effect.
constexpr int kCure = 12;

class SkillFrameworkTest : public World {
protected:
    // The base set-up has to run first, because the three cards are placed on the table it builds.
    void SetUp() override {
        World::SetUp();
        heart = place(SlotName::heart, 1);
        handL = place(SlotName::handL_empty, 21);
        handR = place(SlotName::handR_empty, 22);
    }

    // A firing enters its skill's key among the table's holds and takes it out when it is done, so
    // looking up the key tells whether this very skill still blocks the table.
    bool lockHeldBy(const std::string& key) const { return table->canAddPlayerObject.entries().count(key) > 0; }

    // Stands at point 6 when a test begins, so an effect of 2 brings it to 8.
    CardObject* heart = nullptr;
    // Stands in for the left hand until a weapon is equipped on it; after that the weapon is what
    // effects on the hand reach.
    CardObject* handL = nullptr;
    CardObject* handR = nullptr;
};

// --- the gate ---------------------------------------------------------------------------

TEST_F(SkillFrameworkTest, CountingComesBeforeTheKindTests) {
    CardObject* self = place(SlotName::room1, 100);
    CardObject* monster = place(SlotName::room2, 101);
    CardObject* weapon = place(SlotName::room3, 200);
    // Two rules meet here: one event must be counted before the gate opens, and the source must be
    // a monster. The first argument of the check is the source, the second the target.
    CardBaseSkillObject* skill = give(self, {.id = 7100, .count = 1, .sourceKinds = {CardType::Monster}});
    CardBaseConditionObject* gate = skill->conditionObject.get();

    // A weapon is no accepted source, yet the first event is counted.
    EXPECT_FALSE(gate->checkExtraCondition(weapon, monster, true));
    // The weapon's event raised the count from 0 to 1 although the call was refused.
    EXPECT_EQ(skill->activeData.conditionCount, 1);
    EXPECT_FALSE(gate->checkExtraCondition(weapon, monster, true));
    // A count that has reached its limit stays there. This second refusal comes from the source
    // kind, no longer from the count.
    EXPECT_EQ(skill->activeData.conditionCount, 1);
    // The monster passes on its first event because the weapon already filled the count. If the
    // kind were tested first, the count would still be 0 here and this call would be refused.
    EXPECT_TRUE(gate->checkExtraCondition(monster, weapon, true));
}

TEST_F(SkillFrameworkTest, APreviewCheckNeverCounts) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7101, .count = 2});
    CardBaseConditionObject* gate = skill->conditionObject.get();
    // Three checks against a count of 2: if previews counted, the first two would fill it and the
    // third would pass.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(gate->checkExtraConditionByPreview(self, self));
    EXPECT_EQ(skill->activeData.conditionCount, 0);
    EXPECT_EQ(skill->previewActiveData.conditionCount, 0);
    // The preview takes the real count when a preview pass begins.
    skill->activeData.conditionCount = 2;
    // Copies the real count of 2 into the preview data. Without this call the preview would still
    // compare 0 with 2 and refuse.
    self->refreshPreViewData();
    EXPECT_TRUE(gate->checkExtraConditionByPreview(self, self));
}

TEST_F(SkillFrameworkTest, TheRightEyeAndWaitingCardsAreNeverCounted) {
    CardObject* rightEye = place(SlotName::eyeR, 5001);
    CardObject* waiting = place(SlotName::room11, 100);
    CardObject* front = place(SlotName::room1, 101);
    CardBaseSkillObject* eyeSkill = give(rightEye, {.id = 7102, .count = 1});
    CardBaseSkillObject* frontSkill = give(front, {.id = 7103, .count = 1});
    EXPECT_FALSE(eyeSkill->conditionObject->checkExtraCondition(rightEye, rightEye, true));
    // With a count of 1 the first event is refused in either case, so the untouched count is what
    // proves that the right eye was skipped before counting.
    EXPECT_EQ(eyeSkill->activeData.conditionCount, 0);
    // Here the waiting card is the target, not the holder: a waiting card on either side of the
    // event keeps it from being counted.
    EXPECT_FALSE(frontSkill->conditionObject->checkExtraCondition(front, waiting, true));
    EXPECT_EQ(frontSkill->activeData.conditionCount, 0);
    // This skill asks for no count, so its refusal can come only from the place of the card that
    // holds it.
    CardBaseSkillObject* waitingSkill = give(waiting, {.id = 7104});
    EXPECT_FALSE(waitingSkill->conditionObject->checkExtraCondition(waiting, front, true));
}

TEST_F(SkillFrameworkTest, BodyPartsFireOnlyFromTheirOwnPlaces) {
    struct Case {
        SlotName slot;
        int card;
        bool fires;
    };
    // The same card numbers appear in a fitting and a foreign slot: 6001 fires in the mouth but
    // not in room2, 5001 in the left eye but not in room3. Card 100 shows that an ordinary card
    // may fire from a room.
    const Case cases[] = {
        {SlotName::mouth, 6001, true}, {SlotName::room2, 6001, false}, {SlotName::eyeL, 5001, true},
        {SlotName::room3, 5001, false}, {SlotName::room1, 100, true},
    };
    // Skill records are looked up by number, so the cases count up from here and never share one.
    int id = 7110;
    for (const Case& c : cases) {
        CardObject* card = place(c.slot, c.card);
        CardBaseSkillObject* skill = give(card, {.id = id++});
        EXPECT_EQ(skill->conditionObject->checkExtraCondition(card, card, true), c.fires) << enumName(c.slot);
    }
}

TEST_F(SkillFrameworkTest, ASpentOrLifelessSkillIsRefused) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* once = give(self, {.id = 7120, .cost = CostType::LoseSkill});
    CardBaseSkillObject* byLife = give(self, {.id = 7121, .cost = CostType::LoseLife});
    CardBaseSkillObject* free = give(self, {.id = 7122});
    // Set by hand instead of by firing, so that the gate's own reading of the flag is tested apart
    // from the payment that normally sets it.
    once->activeData.forceOverByLoseSkill = true;
    EXPECT_FALSE(once->conditionObject->checkExtraCondition(self, self, true));
    // All three skills sit on this one card. Having no life blocks the skill that pays with life,
    // while the free one still passes, so the gate looks at the cost type and not just at the
    // card.
    self->activeData->setLife(0);
    EXPECT_FALSE(byLife->conditionObject->checkExtraCondition(self, self, true));
    EXPECT_TRUE(free->conditionObject->checkExtraCondition(self, self, true));
}

TEST_F(SkillFrameworkTest, BothConditionStringsMustHold) {
    CardObject* self = place(SlotName::room1, 100);  // point 3
    struct Case {
        std::string v1, v2;
        bool fires;
    };
    // A condition reads as owner, property, comparison and value. The card has point 3 and life 2,
    // so the first row holds on both sides, the second fails on life and the third on point. In
    // the last row "0" sets no demand, and room1 compares as slot 10.
    const Case cases[] = {{"self|point|=|3", "self|life|=|2", true},
                          {"self|point|=|3", "self|life|=|1", false},
                          {"self|point|=|4", "", false},
                          {"0", "self|slot|=|10", true}};
    int id = 7130;
    for (const Case& c : cases) {
        CardBaseSkillObject* skill = give(self, {.id = id++, .v1 = c.v1, .v2 = c.v2});
        EXPECT_EQ(skill->conditionObject->checkExtraCondition(self, self, true), c.fires) << c.v1 << " " << c.v2;
    }
}

// --- one firing ---------------------------------------------------------------------------

TEST_F(SkillFrameworkTest, AFiringHoldsTheTableUntilItsEffectReportsAndThenPays) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7140, .eftType = kCure, .target = EffectTarget::Heart}, 2);
    int calls = 0;
    skill->triggerSkill(self, self, [&] { ++calls; });
    // The heal of 2 is already in the numbers, 6 to 8, although nothing has been shown yet. Lock
    // and callback follow later, so code that reads the point must not take it as a sign that the
    // firing is over.
    EXPECT_EQ(point(heart), 8);
    EXPECT_TRUE(lockHeldBy(skill->key));
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(settle());
    // The lock goes and the callback comes once the effect has reported. A firing that kept its
    // key would leave the table blocked for whatever waits on it.
    EXPECT_FALSE(lockHeldBy(skill->key));
    EXPECT_EQ(calls, 1);
    // Searching backwards from position 0 can match only at the start, so this tests that the key
    // begins with the class name.
    EXPECT_EQ(skill->key.rfind("CardBaseSkillObject", 0), 0u);
}

TEST_F(SkillFrameworkTest, ALoseLifeSkillTakesOneLifeFromItsCard) {
    CardObject* mouth = place(SlotName::mouth, 6001);  // life 1
    CardBaseSkillObject* skill = give(mouth, {.id = 7141, .cost = CostType::LoseLife});
    skill->triggerSkill(mouth, mouth, nullptr);
    // The life is taken inside the call, 1 to 0, and the skill is over at once, before any frame
    // has run.
    EXPECT_EQ(life(mouth), 0);
    EXPECT_TRUE(skill->isOver);
    // A mouth at no life leaves the table; its slot is refilled.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(mouth->isOver);
    EXPECT_NE(table->getCardObject(SlotName::mouth), mouth);
}

TEST_F(SkillFrameworkTest, ALoseSkillSkillIsSpentWhenItPaysAndDroppedAtTheNextUpdate) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7142, .cost = CostType::LoseSkill});
    skill->triggerSkill(self, self, nullptr);
    EXPECT_TRUE(skill->activeData.forceOverByLoseSkill);
    EXPECT_TRUE(skill->isOver);
    // The spent skill is still listed until the next update, so code that walks the list in
    // between must look at isOver.
    EXPECT_EQ(self->skillObjectList.size(), 1u);
    step();
    EXPECT_TRUE(self->skillObjectList.empty());
    EXPECT_EQ(skill->baseState(), -1);  // stopped
}

TEST_F(SkillFrameworkTest, TheCountResetsAfterAFiring) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7143, .count = 2});
    auto* gate = skill->conditionObject.get();
    // With a count of 2 the first event makes it 1 and the second makes it 2, both refused; the
    // third finds the count full and passes.
    EXPECT_FALSE(gate->checkExtraCondition(self, self, true));
    EXPECT_FALSE(gate->checkExtraCondition(self, self, true));
    EXPECT_TRUE(gate->checkExtraCondition(self, self, true));
    // Passing the gate does not clear the count; the firing does. The next event then starts again
    // at 1 of 2 and is refused.
    skill->triggerSkill(self, self, nullptr);
    EXPECT_EQ(skill->activeData.conditionCount, 0);
    EXPECT_FALSE(gate->checkExtraCondition(self, self, true));
}

TEST_F(SkillFrameworkTest, TheSkillEndsByItsCostAtTheFrameUpdate) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* byLife = give(self, {.id = 7144, .cost = CostType::LoseLife});
    CardBaseSkillObject* free = give(self, {.id = 7145});
    self->activeData->setLife(0);  // the card is over; its skills end with it
    // Must come before the step: it keeps the card from going over at life 0. Otherwise both
    // skills would end along with their card, and the test could not tell an end by cost from an
    // end by card.
    self->setCanEnterOverStateObject("hold", false);
    step();
    EXPECT_TRUE(byLife->isOver);
    EXPECT_FALSE(free->isOver);
    // The hold is lifted under the same name it was set with.
    self->setCanEnterOverStateObject("hold", true);
}

// --- where it lands -----------------------------------------------------------------------

TEST_F(SkillFrameworkTest, EveryEffectTargetLandsWhereItSays) {
    CardObject* self = place(SlotName::room2, 100);
    CardObject* left = place(SlotName::room1, 101);
    CardObject* right = place(SlotName::room3, 300);
    CardObject* boss = place(SlotName::boss, 1001);
    CardObject* weapon = place(SlotName::handL, 200);
    // After this the weapon counts as the left hand, which is why the InHand row below expects the
    // weapon and the empty right hand, but not handL.
    table->equipCardObject(handL, weapon, nullptr);
    // Lets the equipping run its course, so that none of it falls between the reading of the lives
    // and the check of a case.
    step(30);
    struct Case {
        EffectTarget target;
        std::vector<CardType> kinds;
        std::set<CardObject*> changed;
    };
    // The source is left and the target is heart in each firing, with self holding the skill. The
    // kinds narrow a group: Near reaches both neighbours, but with Chest alone just the right one.
    // Field with Monster reaches left and leaves the skill's own card out.
    const std::vector<Case> cases = {
        {EffectTarget::None, allKinds(), {left, heart}},  // source, then target
        {EffectTarget::Self, allKinds(), {self}},
        {EffectTarget::Target, allKinds(), {heart}},
        {EffectTarget::Source, allKinds(), {left}},
        {EffectTarget::Heart, allKinds(), {heart}},
        {EffectTarget::Boss, allKinds(), {boss}},
        {EffectTarget::InHand, allKinds(), {weapon, handR}},
        {EffectTarget::Near, allKinds(), {left, right}},
        {EffectTarget::Near, {CardType::Chest}, {right}},
        {EffectTarget::Field, {CardType::Monster}, {left}},
    };
    std::vector<CardObject*> all{self, left, right, boss, weapon, heart, handL, handR};
    int id = 7150;
    for (const Case& c : cases) {
        // Gains add up over the rows, and left alone gains in four of them, so each case compares
        // with the lives read just before it and not with fixed numbers.
        std::map<CardObject*, int> before;
        for (CardObject* card : all) before[card] = life(card);
        CardBaseSkillObject* skill = give(self, {.id = id++, .eftType = kAddLife, .target = c.target, .effectKinds = c.kinds}, 1);
        int calls = 0;
        skill->triggerSkill(left, heart, [&] { ++calls; });
        // One callback per firing, however many cards it lands on: the None, InHand and Near rows
        // change two cards and still report once.
        EXPECT_EQ(calls, 1) << enumName(c.target);
        for (CardObject* card : all)
            EXPECT_EQ(life(card) - before[card], c.changed.count(card) ? 1 : 0)
                << enumName(c.target) << " on " << enumName(card->slotName());
    }
}

TEST_F(SkillFrameworkTest, ATargetTheTableCannotSupplyStillPaysAndReports) {
    CardObject* self = place(SlotName::room2, 100);
    // Gives Near and Field a card to look at and turn down, since its kind is not the NPC that the
    // skill accepts. No boss is placed at all.
    place(SlotName::room1, 200);
    for (EffectTarget target : {EffectTarget::Boss, EffectTarget::Near, EffectTarget::Field}) {
        // Adding the target's number keeps the skill numbers of the three cases apart.
        CardBaseSkillObject* skill = give(self, {.id = 7160 + static_cast<int>(target), .eftType = kAddLife,
                                                 .target = target, .cost = CostType::LoseSkill,
                                                 .effectKinds = {CardType::NPC}}, 1);
        int calls = 0;
        skill->triggerSkill(self, self, [&] { ++calls; });
        // The callback must come even when nothing is hit, or a caller that waits for it, such as
        // a skill list, would never go on.
        EXPECT_EQ(calls, 1) << enumName(target);
        EXPECT_TRUE(skill->activeData.forceOverByLoseSkill) << enumName(target);
        EXPECT_TRUE(table->canAddPlayerObjectResult());
    }
}

// --- the eyes --------------------------------------------------------------------------------

TEST_F(SkillFrameworkTest, TheLeftEyeFiresOnceAndChargesBothEyes) {
    // Eyes 5002 carry skill 950: heart point + 2, one life per firing.
    CardObject* leftEye = place(SlotName::eyeL, 5002);
    CardObject* rightEye = place(SlotName::eyeR, 5002);
    // The skill that came with the card's own data, not one handed over by the test.
    auto* skill = dynamic_cast<CardBaseSkillObject*>(leftEye->skillObjectList.at(0));
    ASSERT_NE(skill, nullptr);
    LogCapture log;
    skill->triggerSkill(leftEye, leftEye, nullptr);
    // The point goes from 6 to 8, not to 10: the right eye carries the same skill but adds
    // nothing, though it loses its life as well.
    EXPECT_EQ(point(heart), 8);
    EXPECT_EQ(life(leftEye), 1);
    EXPECT_EQ(life(rightEye), 1);
    // The message says that the right eye does not trigger, so firing the left eye did reach the
    // right one, which refused.
    EXPECT_TRUE(log.contains(LogLevel::Info, "右眼不触发"));
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

TEST_F(SkillFrameworkTest, TheRightEyeRefusesButPays) {
    CardObject* rightEye = place(SlotName::eyeR, 5002);
    auto* skill = dynamic_cast<CardBaseSkillObject*>(rightEye->skillObjectList.at(0));
    int calls = 0;
    {
        // The inner block ends this capture before the preview starts, so the check on the second
        // log cannot be met by the line written here.
        LogCapture log;
        skill->triggerSkill(rightEye, rightEye, [&] { ++calls; });
        EXPECT_TRUE(log.contains(LogLevel::Info, "右眼不触发"));
    }
    EXPECT_EQ(point(heart), 6);
    EXPECT_EQ(life(rightEye), 1);
    // A refused firing still calls back, and the cost is taken: the heart stays at 6 while the eye
    // drops to 1.
    EXPECT_EQ(calls, 1);
    LogCapture log;
    // Brings the preview up to the real life of 1, from which the preview firing then takes one
    // more, leaving 0.
    rightEye->refreshPreViewData();
    skill->triggerSkillByPreview(rightEye, rightEye, [&] { ++calls; });
    // The preview writes the same message as an error, where the real firing writes it as
    // information.
    EXPECT_TRUE(log.contains(LogLevel::Error, "右眼不触发"));
    EXPECT_EQ(previewPoint(heart), 6);
    EXPECT_EQ(previewLife(rightEye), 0);
    EXPECT_EQ(calls, 2);
}

// --- previews ----------------------------------------------------------------------------------

TEST_F(SkillFrameworkTest, APreviewChangesOnlyPreviewNumbersAndHoldsNothing) {
    CardObject* self = place(SlotName::room2, 100);
    CardObject* other = place(SlotName::room1, 101);
    CardBaseSkillObject* skill =
        give(self, {.id = 7170, .eftType = kAddLife, .target = EffectTarget::Near, .cost = CostType::LoseLife}, 2);
    // Both cards need their preview numbers set from the real ones first; the sums below start
    // from life 2 for self and 1 for other.
    self->refreshPreViewData();
    other->refreshPreViewData();
    int calls = 0;
    skill->triggerSkillByPreview(self, self, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // 1 + 2 = 3 for the neighbour, and 2 - 1 = 1 for the card that pays. The real lives stay at 1
    // and 2.
    EXPECT_EQ(previewLife(other), 3);
    EXPECT_EQ(previewLife(self), 1);
    EXPECT_EQ(life(other), 1);
    EXPECT_EQ(life(self), 2);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
    // Paying in a preview does not end the skill, unlike a real payment that uses up the last
    // life.
    EXPECT_FALSE(skill->isOver);
    // A preview has no field: it only pays its preview cost.
    CardBaseSkillObject* field = give(self, {.id = 7171, .eftType = kAddLife, .target = EffectTarget::Field}, 2);
    field->triggerSkillByPreview(self, self, [&] { ++calls; });
    EXPECT_EQ(previewLife(other), 3);
    EXPECT_EQ(calls, 2);
}

// --- lists -------------------------------------------------------------------------------------

TEST_F(SkillFrameworkTest, AListFiresOneAfterTheOtherAndIsConsumed) {
    CardObject* self = place(SlotName::room1, 100);
    CardObject* target = place(SlotName::room2, 101);
    // The cure completes only when its heal has been shown; the next waits.
    auto* first = give(self, {.id = 7180, .eftType = kCure, .target = EffectTarget::Target}, 1);
    auto* second = give(self, {.id = 7181, .eftType = kAddLife, .target = EffectTarget::Target}, 1);
    auto* third = give(self, {.id = 7182, .eftType = kAddLife, .target = EffectTarget::Self}, 1);
    bool done = false;
    // The skill it is called on is just the way in; what fires is decided by the list, in its
    // order.
    first->triggerSkill(std::vector<CardSkill*>{first, second, third}, target, [&] { done = true; });
    EXPECT_EQ(point(target), 5);  // 5 of 5: the cure is capped
    // Still 1, although the second skill adds a life within its own call: it has not been started,
    // because the cure has yet to report.
    EXPECT_EQ(life(target), 1);
    EXPECT_FALSE(done);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(done);
    EXPECT_EQ(life(target), 2);
    // The third skill lands on the card that holds it, 2 + 1 = 3, not on the target passed to the
    // list.
    EXPECT_EQ(life(self), 3);
    // An empty list only calls back.
    bool empty = false;
    first->triggerSkill(std::vector<CardSkill*>{}, target, [&] { empty = true; });
    EXPECT_TRUE(empty);
}

// --- creation ----------------------------------------------------------------------------------

TEST_F(SkillFrameworkTest, ACardGivenASkillItHasKeepsTheOldOne) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7190}, 3);
    // Offers value 9 for a skill already held at 3. The existing object comes back unchanged, so
    // adding again is no way to raise a value; setValue is.
    CardSkill* again = self->addSkill(QuillFrameWork::MainData::Instance().findCardSkillData(7190), 9, false);
    EXPECT_EQ(again, skill);
    EXPECT_EQ(skill->value(), 3);
    EXPECT_EQ(self->skillObjectList.size(), 1u);
}

TEST_F(SkillFrameworkTest, NamesShowTheValueAsARomanNumeral) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7191, .nameId = 3001}, 4);
    EXPECT_EQ(skill->valueStr(), "Ⅳ");
    EXPECT_EQ(skill->skillNameStr(), "守望Ⅳ");
    // Numerals exist for 1 to 10. The values just outside that range, and a negative one, give an
    // empty text instead of failing.
    for (int v : {0, 11, -1}) {
        skill->setValue(v);
        EXPECT_EQ(skill->valueStr(), "") << v;
    }
    skill->setValue(10);
    EXPECT_EQ(skill->valueStr(), "Ⅹ");
    EXPECT_TRUE(skill->isShowName());
    // A default skill hides its name even though it has a name text and a value that can be shown.
    skill->cardSkillIsDefault = true;
    EXPECT_FALSE(skill->isShowName());
    // Content text 3002 "心跳加{value}" on skill 950 of the watchful eyes.
    CardObject* eye = place(SlotName::eyeL, 5002);
    // In the content text the placeholder becomes a plain digit, not the Roman numeral used in
    // names.
    EXPECT_EQ(eye->skillObjectList.at(0)->skillContentStr(), "心跳加2");
}

TEST_F(SkillFrameworkTest, ASkillOrConditionNumberWithoutAClassIsSkippedWithAnError) {
    CardObject* self = place(SlotName::room1, 100);
    const auto& data = QuillFrameWork::MainData::Instance();
    LogCapture log;
    // Skill 991 has effect type 9: no skill class.
    EXPECT_EQ(self->addSkill(data.findCardSkillData(991), 1, false), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "DataUtils: cannot create \"CardSkillObject9\": no class has this name"));
    // Skill 990 has trigger type 23 (GetPrice): no condition class.
    CardSkill* skill = self->addSkill(data.findCardSkillData(990), 1, false);
    // Unlike a missing skill class, a missing condition class still yields an object, but one that
    // is already over. A caller of addSkill has to expect both a null result and a finished skill.
    ASSERT_NE(skill, nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "技能990没有条件类：CardConditionObject23"));
    EXPECT_TRUE(skill->isOver);
    step();
    EXPECT_TRUE(self->skillObjectList.empty());
    // The faulty skill is dropped at the update without taking its card along.
    EXPECT_FALSE(self->isOver);
}

TEST_F(SkillFrameworkTest, StoppingASkillStopsItsConditionAndItsState) {
    CardObject* self = place(SlotName::room1, 100);
    CardBaseSkillObject* skill = give(self, {.id = 7192, .condition = SkillConditionType::ByHurt});
    EXPECT_EQ(skill->baseState(), SS::Stay);
    // The ByHurt condition listens on the card itself, so the number of listeners shows whether it
    // is attached.
    EXPECT_EQ(self->onHurtAction.size(), 1u);
    self->removeSkill(skill);
    // Removing the skill must also detach its condition, or the next hurt would still call into a
    // stopped skill.
    EXPECT_EQ(self->onHurtAction.size(), 0u);
    EXPECT_EQ(skill->baseState(), -1);
    skill->stop();  // a second stop changes nothing
}

} // namespace
} // namespace SkillTest
