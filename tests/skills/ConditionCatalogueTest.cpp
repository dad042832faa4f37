// The condition classes: which events fire their skill, with which source,
// target and extra argument, and which do not.
#include "support/SkillTestWorld.h"

#include "data/DataUtils.h"

namespace SkillTest {
namespace {

using SCT = SkillConditionType;
using QuillFrameWork::CardEventType;

// A skill that records its firings (effect target None).
class RecordingSkill : public CardBaseSkillObject {
public:
    // One firing as the skill received it: the event's two cards, the extra argument and whether
    // it came as a preview.
    struct Call {
        CardObject* source;
        CardObject* target;
        SkillPara para;
        bool preview;
    };
    // Real and preview firings share this list in order of arrival, so an index such as calls[1]
    // may name a preview. Check the size or the counts before indexing.
    std::vector<Call> calls;

    // The entry is pushed before the base method runs, so it is there whatever the base does
    // afterwards. The callback is moved on to the base and must not be used here after that.
    void triggerSkillByNone(CardObject* s, CardObject* t, Callback callBack, SkillPara para) override {
        calls.push_back({s, t, para, false});
        CardBaseSkillObject::triggerSkillByNone(s, t, std::move(callBack), para);
    }
    void triggerPreViewSkillByNone(CardObject* s, CardObject* t, Callback callBack, SkillPara para) override {
        calls.push_back({s, t, para, true});
        CardBaseSkillObject::triggerPreViewSkillByNone(s, t, std::move(callBack), para);
    }
    // A preview adds 0 and a real firing 1: real, preview, real gives 2.
    int real() const {
        int n = 0;
        for (const Call& c : calls) n += c.preview ? 0 : 1;
        return n;
    }
    // Derived from real(), so the two counts together are the size of the list.
    int previews() const { return static_cast<int>(calls.size()) - real(); }
};

// The effect type whose class name, "CardSkillObject10", the factory in SetUp answers with a
// RecordingSkill.
constexpr int kRecording = 10;

class ConditionCatalogueTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // Only the recorder's class name is intercepted. Other names still reach the registered
        // activator, so the tests that give skills of type 14, 24 or 29 run the real classes. A
        // skill created before this line would not be a recorder.
        table->skillFactory = [](const std::string& className) -> std::unique_ptr<CardSkill> {
            if (className == "CardSkillObject" + std::to_string(kRecording)) return std::make_unique<RecordingSkill>();
            return QuillFrameWork::DataUtils::Instance().getActivator<CardSkill>(className);
        };
        heart = place(SlotName::heart, 1);
    }

    // Gives the card a recorder with the wanted condition and a new id, so that two watchers on
    // one card are never the same record. The cast gives null when the spec asks for another
    // effect type, because the factory then makes another class; such skills go through give()
    // directly.
    RecordingSkill* watch(CardObject* card, SCT condition, SkillSpec spec = {}) {
        spec.id = nextId++;
        spec.condition = condition;
        if (spec.eftType == 10) spec.eftType = kRecording;
        return dynamic_cast<RecordingSkill*>(give(card, spec));
    }

    CardObject* heart = nullptr;
    // Shared by watch() and by the tests that call give() themselves. Take ids only from here, or
    // two skills in one test could get the same one.
    int nextId = 7500;
};

// Raises a hurt, a death, the end of a deal and an arrival, and expects silence from both
// conditions.
TEST_F(ConditionCatalogueTest, NoneAndAnyActionNeverFireThroughTheirCondition) {
    CardObject* own = place(SlotName::room1, 100);
    for (SCT type : {SCT::None, SCT::AnyAction}) {
        RecordingSkill* skill = watch(own, type);
        CardAtkPara* para = attack(heart, own);
        own->onHurtAction.invoke(para);
        own->onDeathAction.invoke(own);
        table->onDealActionOver.invoke();
        add(SlotName::room2, 101);
        EXPECT_TRUE(skill->calls.empty()) << enumName(type);
        // The condition does not claim a dragged card either: asked about the heart, it answers
        // None.
        EXPECT_EQ(skill->getCardEventType(heart), CardEventType::None);
        // A body card may still fire it in its list.
        skill->triggerSkill(std::vector<CardSkill*>{skill}, heart, nullptr);
        // The direct call goes round the condition, so the silence above came from the condition
        // and not from a recorder that cannot fire.
        EXPECT_EQ(skill->real(), 1);
    }
}

// This condition is asked, it does not listen: getCardEventType gives SkillEvent when the gate
// holds, and the skill itself does not fire from the question.
TEST_F(ConditionCatalogueTest, DragInsteadAnswersSkillEventWhenTheGateHolds) {
    CardObject* mouth = place(SlotName::mouth, 6001);
    CardObject* monster = place(SlotName::room1, 100);
    // With count 1 the first matching question is used up by the counter and the second one
    // passes. Since asking changes the counter, the order of the questions below matters.
    RecordingSkill* skill = watch(mouth, SCT::Drag_instead, {.count = 1, .targetKinds = {CardType::Monster}});
    // Asking is a real check: the first answer is counted away.
    EXPECT_EQ(skill->getCardEventType(monster), CardEventType::None);
    EXPECT_EQ(skill->getCardEventType(monster), CardEventType::SkillEvent);
    EXPECT_EQ(skill->getCardEventType(heart), CardEventType::None);
    EXPECT_TRUE(skill->calls.empty());
    // A clock skill never takes a held card.
    CardObject* held = place(SlotName::handL, 200);
    // Effect type 14 takes rounds from a card, and it needs the real class, hence give() and not
    // watch().
    auto* clock = give(mouth, {.id = nextId++, .eftType = 14, .condition = SCT::Drag_instead});
    EXPECT_EQ(clock->getCardEventType(monster), CardEventType::SkillEvent);
    // The state is set by hand, since the refusal below depends on the card being equipped.
    held->equipState = CardEquipState::HasEquip;
    EXPECT_EQ(clock->getCardEventType(held), CardEventType::None);
}

// Two events work together: the prepare event arms the condition, and the next finished deal fires
// it and clears the wish. A deal alone gives 0, prepare and deal give 1, and a further deal still
// leaves 1.
TEST_F(ConditionCatalogueTest, DragAddFiresOnceAfterTheFirstDealThatFollowsAPlayerAction) {
    CardObject* own = place(SlotName::room1, 100);
    RecordingSkill* skill = watch(own, SCT::Drag_add);
    table->onDealActionOver.invoke();
    EXPECT_EQ(skill->real(), 0);
    table->onCardObjectPrepareAutoAction.invoke();
    // A deal whose check fails keeps the wish for the next deal.
    own->activeData->setLife(0);
    // A card with life 0 could otherwise go over while the test still needs it. The entry under
    // "hold" prevents that until the same key is set back to true below.
    own->setCanEnterOverStateObject("hold", false);
    skill->conditionObject->skillObject->activeData.conditionMaxCount = 0;
    // The cost is a life, which a card with life 0 cannot pay, so the first deal is refused. Once
    // life is 2, the next deal fires without a new prepare event.
    auto* gated = watch(own, SCT::Drag_add, {.cost = CostType::LoseLife});
    table->onCardObjectPrepareAutoAction.invoke();
    table->onDealActionOver.invoke();
    EXPECT_EQ(gated->real(), 0);
    own->activeData->setLife(2);
    table->onDealActionOver.invoke();
    EXPECT_EQ(gated->real(), 1);
    // This skill was armed twice, by both prepare events, and still fires once over the deals that
    // follow. The wish is a flag and not a counter.
    EXPECT_EQ(skill->real(), 1);
    EXPECT_EQ(skill->calls[0].source, own);
    EXPECT_EQ(skill->calls[0].target, own);
    table->onDealActionOver.invoke();
    EXPECT_EQ(skill->real(), 1);
    own->setCanEnterOverStateObject("hold", true);
    // An action that starts while the card waits does not count.
    CardObject* waiting = place(SlotName::room11, 101);
    RecordingSkill* behind = watch(waiting, SCT::Drag_add);
    // Raised while the card is still in room11. Moving it to room2 before the deal does not make
    // up for that, so the deal finds nothing armed.
    table->onCardObjectPrepareAutoAction.invoke();
    waiting->changeSlotName(SlotName::room2);
    table->onDealActionOver.invoke();
    EXPECT_EQ(behind->real(), 0);
}

// There are two ways to fire: at once when the skill starts on a card already on the table, or
// later when its waiting card is announced as moved out of the queue.
TEST_F(ConditionCatalogueTest, ByDealFiresWhenTheCardReachesTheTable) {
    CardObject* front = place(SlotName::room1, 100);
    RecordingSkill* atOnce = watch(front, SCT::ByDeal);
    // The card stood in room1 when the skill was given, so the firing is there without any further
    // event.
    EXPECT_EQ(atOnce->real(), 1);
    CardObject* waiting = place(SlotName::room11, 101);
    RecordingSkill* later = watch(waiting, SCT::ByDeal);
    EXPECT_EQ(later->real(), 0);
    table->triggerCardMoveFormWaitQueueAction(front);  // another card moving is not it
    // The slot is changed first because the trigger only announces the move. The condition should
    // find the card already in its new place.
    waiting->changeSlotName(SlotName::room2);
    table->triggerCardMoveFormWaitQueueAction(waiting);
    EXPECT_EQ(later->real(), 1);
    table->triggerCardMoveFormWaitQueueAction(waiting);
    // Announcing the same card again adds nothing; the condition is spent after one firing.
    EXPECT_EQ(later->real(), 1);
    EXPECT_EQ(atOnce->real(), 1);
}

// Both conditions watch other cards arriving and report the skill's card as source and the
// arriving card as target. They differ on boss drops, which only type 7 counts here.
TEST_F(ConditionCatalogueTest, AnyDealAndTypeSevenFireForOtherArrivingCards) {
    CardObject* own = place(SlotName::room1, 100);
    RecordingSkill* anyDeal = watch(own, SCT::AnyDeal);
    RecordingSkill* seven = watch(own, static_cast<SCT>(7));
    CardObject* dealt = add(SlotName::room2, 101);
    CardObject* dropped = add(SlotName::room3, 101, CardBirthType::BossDrop);
    EXPECT_EQ(anyDeal->real(), 1);
    EXPECT_EQ(anyDeal->calls[0].target, dealt);
    EXPECT_EQ(anyDeal->calls[0].source, own);
    // One ordinary deal and one boss drop make 2 for type 7, while AnyDeal counted the deal alone.
    EXPECT_EQ(seven->real(), 2);
    EXPECT_EQ(seven->calls[1].target, dropped);
    table->triggerCardMoveFormWaitQueueAction(dealt);
    table->triggerCardMoveFormWaitQueueAction(own);
    // Of the two announced moves only the other card's counts, so both totals rise by one: 1 to 2
    // and 2 to 3.
    EXPECT_EQ(anyDeal->real(), 2);
    EXPECT_EQ(seven->real(), 3);
    // A waiting card does not see deals for AnyDeal; type 7 does.
    CardObject* waiting = place(SlotName::room11, 100);
    RecordingSkill* waitingDeal = watch(waiting, SCT::AnyDeal);
    add(SlotName::room21, 101);
    EXPECT_EQ(waitingDeal->real(), 0);
}

// The condition subscribes to the death event of each card, those present at its start as well as
// later arrivals. The sizes of the event lists show when it joins and leaves.
TEST_F(ConditionCatalogueTest, AnyBeKilledFiresOncePerDeadCardAndFollowsEachCardOnce) {
    CardObject* own = place(SlotName::room1, 100);
    CardObject* other = place(SlotName::room2, 101);
    RecordingSkill* skill = watch(own, SCT::AnyBeKilled);
    // The skill's own card is followed too, which is why its own death can fire the skill further
    // down.
    EXPECT_EQ(own->onDeathAction.size(), 1u);
    CardObject* later = place(SlotName::room3, 101);
    // Placed after the skill started, yet already followed: arrival is enough to subscribe.
    EXPECT_EQ(later->onDeathAction.size(), 1u);
    // Removing a card raises its death event, so no separate invoke is needed for the first
    // firing.
    table->removeCardObject(other, false, CardDeathType::Normal);
    EXPECT_EQ(skill->real(), 1);
    EXPECT_EQ(skill->calls[0].target, other);
    other->onDeathAction.invoke(other);  // no longer followed
    later->onDeathAction.invoke(later);
    later->onDeathAction.invoke(later);  // the same card twice fires once
    // One for the removed card and one for the card invoked twice.
    EXPECT_EQ(skill->real(), 2);
    table->removeCardObject(own, false, CardDeathType::Normal);
    // The own card's death is still reported before the skill stops with it, hence a third call.
    EXPECT_EQ(skill->real(), 3);
    EXPECT_EQ(skill->calls[2].target, own);
    // Stopped with its card: nothing is followed any more.
    EXPECT_EQ(later->onDeathAction.size(), 0u);
    EXPECT_EQ(heart->onDeathAction.size(), 0u);
}

TEST_F(ConditionCatalogueTest, AnyByEatFiresForTheEatenCard) {
    CardObject* own = place(SlotName::mouth, 6001);
    CardObject* eaten = place(SlotName::room1, 100);
    RecordingSkill* skill = watch(own, SCT::AnyByEat);
    // A plain removal is not eating, even with true as the second argument. Only destroyAction
    // below counts.
    table->removeCardObject(place(SlotName::room2, 101), true, CardDeathType::Normal);
    EXPECT_EQ(skill->real(), 0);
    table->destroyAction(eaten);
    // An assertion that stops the test, because the next lines index calls[0].
    ASSERT_EQ(skill->real(), 1);
    EXPECT_EQ(skill->calls[0].source, own);
    EXPECT_EQ(skill->calls[0].target, eaten);
}

// Type 8 follows attacks and type 9 life changes on cards other than the skill's own. The attack
// reports its own two cards, while a life change reports the skill's card as source and the
// changed card as target.
TEST_F(ConditionCatalogueTest, EveryCardAttackAndLifeConditionsFollowTheWholeTable) {
    CardObject* own = place(SlotName::room1, 100);
    CardObject* other = place(SlotName::room2, 101);
    RecordingSkill* preAtk = watch(own, static_cast<SCT>(8));
    RecordingSkill* lives = watch(own, static_cast<SCT>(9));
    CardAtkPara* para = attack(other, heart);
    other->onPreAtkAction.invoke(para);
    other->onPreAtkActionByPreView.invoke(para);
    // The real and the preview event each leave one entry, in the order they were invoked.
    ASSERT_EQ(preAtk->calls.size(), 2u);
    EXPECT_EQ(preAtk->calls[0].source, other);
    EXPECT_EQ(preAtk->calls[0].target, heart);
    // The same pointer, not a copy: a skill woken here can alter the attack that is under way.
    EXPECT_EQ(atkParaOf(preAtk->calls[0].para), para);
    EXPECT_TRUE(preAtk->calls[1].preview);

    other->activeData->addLife(1);
    ASSERT_EQ(lives->real(), 1);
    EXPECT_EQ(lives->calls[0].source, own);
    EXPECT_EQ(lives->calls[0].target, other);
    // The changed card is passed a second time as the extra argument.
    EXPECT_EQ(cardParaOf(lives->calls[0].para), other);
    other->previewActiveData->addLife(1);
    EXPECT_EQ(lives->previews(), 1);
    // A card that left is not followed any more.
    table->removeCardObject(other, false, CardDeathType::Normal);
    // Counted after the removal, so that anything the removal itself fires is not mistaken for a
    // firing by the card that has left.
    int before = lives->real();
    other->onLifeChangeAction.invoke(other);
    EXPECT_EQ(lives->real(), before);
}

// Each case pairs a condition number with the real and the preview event that should wake it. The
// events are pointers to members, so the same loop can raise them on the own card and on another
// one.
TEST_F(ConditionCatalogueTest, OwnCardAttackEventsFireWithTheAttack) {
    struct Case {
        int type;
        QuillFrameWork::Event<CardAtkPara*> CardObject::*real;
        QuillFrameWork::Event<CardAtkPara*> CardObject::*preview;
    };
    const Case cases[] = {
        {10, &CardObject::onPreAtkAction, &CardObject::onPreAtkActionByPreView},
        {12, &CardObject::onAtkHurtTargetAction, &CardObject::onAtkHurtTargetActionByPreView},
        {14, &CardObject::onPreBeAtkAction, &CardObject::onPreBeAtkActionByPreView},
        {15, &CardObject::onHurtAction, &CardObject::onHurtActionByPreView},
        {19, &CardObject::onPreHurtAction, &CardObject::onPreHurtActionByPreView},
    };
    CardObject* own = place(SlotName::room1, 100);
    CardObject* other = place(SlotName::room2, 101);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingSkill* skill = watch(own, static_cast<SCT>(c.type));
        // The own card is the target in each case, even where its own attack event is raised. The
        // cards reported below therefore come from the attack, not from who owns the skill.
        CardAtkPara* para = attack(other, own);
        (other->*c.real).invoke(para);
        // The same event on another card must not wake the skill: these conditions listen to their
        // own card only.
        EXPECT_TRUE(skill->calls.empty());
        (own->*c.real).invoke(para);
        (own->*c.preview).invoke(para);
        ASSERT_EQ(skill->calls.size(), 2u);
        EXPECT_EQ(skill->calls[0].source, other);
        EXPECT_EQ(skill->calls[0].target, own);
        EXPECT_EQ(atkParaOf(skill->calls[0].para), para);
        EXPECT_TRUE(skill->calls[1].preview);
        // The card stays for the whole loop, so the watcher goes before the next case starts.
        own->removeSkill(skill);
    }
}

// Listens to the same hit events as type 12 but also asks whether the target is over. A preview
// looks at the preview numbers and a real hit at the real ones.
TEST_F(ConditionCatalogueTest, DoKillFiresOnlyWhenTheTargetIsOver) {
    CardObject* own = place(SlotName::room1, 100);
    CardObject* victim = place(SlotName::room2, 101);
    RecordingSkill* skill = watch(own, SCT::DoKill);
    CardAtkPara* para = attack(own, victim);
    own->onAtkHurtTargetAction.invoke(para);
    own->onAtkHurtTargetActionByPreView.invoke(para);
    EXPECT_TRUE(skill->calls.empty());
    // Only the preview numbers reach 0, so of the next two events the preview fires and the real
    // one does not.
    victim->previewActiveData->setLife(0);
    own->onAtkHurtTargetActionByPreView.invoke(para);
    own->onAtkHurtTargetAction.invoke(para);
    EXPECT_EQ(skill->previews(), 1);
    EXPECT_EQ(skill->real(), 0);
    victim->activeData->setLife(0);
    own->onAtkHurtTargetAction.invoke(para);
    EXPECT_EQ(skill->real(), 1);
}

// DoAtk answers the own card's round-over event and type 18 its leaving of the action state. Both
// report the own card.
TEST_F(ConditionCatalogueTest, RoundsUsedUpAndActionLeftFireWithTheOwnCard) {
    CardObject* own = place(SlotName::room1, 100);
    RecordingSkill* rounds = watch(own, SCT::DoAtk);
    RecordingSkill* left = watch(own, static_cast<SCT>(18));
    own->onRoundOverAction.invoke();
    own->onLeaveActionStateAction.invoke(own);
    ASSERT_EQ(rounds->real(), 1);
    ASSERT_EQ(left->real(), 1);
    EXPECT_EQ(rounds->calls[0].source, own);
    EXPECT_EQ(left->calls[0].target, own);
    place(SlotName::room2, 101)->onRoundOverAction.invoke();
    EXPECT_EQ(rounds->real(), 1);
}

// With count 1, event one raises the counter to 1 and does not fire, event two passes and the
// counter starts again from 0, and event three raises it to 1 but is stopped because the skill has
// already fired.
TEST_F(ConditionCatalogueTest, DeathConditionsFireOnceButKeepCounting) {
    struct Case {
        SCT type;
        QuillFrameWork::Event<CardObject*> CardObject::*event;
    };
    for (const Case& c : {Case{SCT::BeforeByKill, &CardObject::onPrepareDeathAction},
                          Case{SCT::ByKill, &CardObject::onDeathAction}}) {
        SCOPED_TRACE(enumName(c.type));
        CardObject* own = place(SlotName::room1, 100);
        RecordingSkill* skill = watch(own, c.type, {.count = 1});
        (own->*c.event).invoke(own);
        EXPECT_EQ(skill->real(), 0);
        EXPECT_EQ(skill->activeData.conditionCount, 1);
        (own->*c.event).invoke(own);
        (own->*c.event).invoke(own);
        EXPECT_EQ(skill->real(), 1);
        // The third event was refused by the flag but counted first.
        EXPECT_EQ(skill->activeData.conditionCount, 1);
        // A second watcher, given after the real events, starts with an empty list. Previews are
        // not limited to one, so two events give two entries.
        RecordingSkill* previewed = watch(own, c.type);
        own->onDeathActionByPreview.invoke();
        own->onDeathActionByPreview.invoke();
        EXPECT_EQ(previewed->previews(), 2);
        EXPECT_EQ(previewed->real(), 0);
        // Frees room1 for the next case. It has to come last, since the removal raises the death
        // event and would add a real firing to the ByKill watcher.
        table->removeCardObject(own, false, CardDeathType::Normal);
    }
}

// Both conditions bind to the heart that is on the table when they start and let go of it when
// their skill is removed.
TEST_F(ConditionCatalogueTest, HeartConditionsFollowTheHeartOfTheirStart) {
    CardObject* own = place(SlotName::room1, 100);
    // Other code may already follow the heart, so the release is checked against these sizes and
    // not against zero.
    size_t hurtFollowers = heart->onHurtAction.size();
    size_t pointFollowers = heart->activeData->onPointChangeAction().size();
    RecordingSkill* hurt = watch(own, SCT::HeartBeAtked);
    RecordingSkill* change = watch(own, SCT::HeartChange);
    CardAtkPara* para = attack(own, heart);
    heart->onHurtAction.invoke(para);
    heart->onHurtActionByPreView.invoke(para);
    EXPECT_EQ(hurt->real(), 1);
    EXPECT_EQ(hurt->previews(), 1);
    EXPECT_EQ(hurt->calls[0].source, own);
    heart->activeData->addPoint(-1);
    heart->previewActiveData->addPoint(-2);
    ASSERT_EQ(change->real(), 1);
    EXPECT_EQ(change->previews(), 1);
    // The heart is both source and target here, unlike HeartBeAtked, which reports the attacker as
    // source.
    EXPECT_EQ(change->calls[0].source, heart);
    EXPECT_EQ(change->calls[0].target, heart);
    own->removeSkill(hurt);
    own->removeSkill(change);
    EXPECT_EQ(heart->onHurtAction.size(), hurtFollowers);
    EXPECT_EQ(heart->activeData->onPointChangeAction().size(), pointFollowers);

    // Started while there is no heart: never fires.
    table->removeCardObject(heart, false, CardDeathType::Normal);
    // With no heart to bind to at the start, the skill stays silent, even when a new heart arrives
    // and loses a point.
    RecordingSkill* lonely = watch(own, SCT::HeartChange);
    CardObject* newHeart = place(SlotName::heart, 1);
    newHeart->activeData->addPoint(-1);
    EXPECT_TRUE(lonely->calls.empty());
}

// The source filter is applied to different cards: a real firing tests the hurt card, a preview
// the attacker. With a filter for monsters, a weapon hitting a monster fires only really, and a
// monster hitting a weapon only as a preview.
TEST_F(ConditionCatalogueTest, AnyCardHurtChecksTheHurtCardAsSourceAndTarget) {
    CardObject* own = place(SlotName::room1, 100);
    CardObject* weapon = place(SlotName::room2, 200);
    CardObject* monster = place(SlotName::room3, 101);
    RecordingSkill* skill = watch(own, SCT::AnyCardHurt, {.sourceKinds = {CardType::Monster}});
    CardAtkPara* para = attack(weapon, monster);
    monster->onHurtAction.invoke(para);
    ASSERT_EQ(skill->real(), 1);
    // The hurt monster passed the filter, but the call still reports the attacking weapon as
    // source.
    EXPECT_EQ(skill->calls[0].source, weapon);
    EXPECT_EQ(skill->calls[0].target, monster);
    // The preview checks the attack's own source: a weapon is refused.
    monster->onHurtActionByPreView.invoke(para);
    EXPECT_EQ(skill->previews(), 0);
    CardAtkPara* back = attack(monster, weapon);
    weapon->onHurtAction.invoke(back);
    EXPECT_EQ(skill->real(), 1);
    weapon->onHurtActionByPreView.invoke(back);
    EXPECT_EQ(skill->previews(), 1);
}

// --- in play ------------------------------------------------------------------------------------

TEST_F(ConditionCatalogueTest, AnAttackSkillChangesTheStrikeInFlight) {
    CardObject* monster = place(SlotName::room1, 100);  // point 3
    // Type 10 (own card about to attack) with skill 29: + 2 points.
    give(monster, {.id = nextId++, .eftType = 29, .condition = static_cast<SCT>(10)}, 2);
    monster->triggerAtkAction(heart, nullptr, true);
    ASSERT_TRUE(settle());
    // The strike is 3 + 2 = 5, and the heart's 6 points fall to 1. Without the skill 3 would be
    // left.
    EXPECT_EQ(point(heart), 1);
}

TEST_F(ConditionCatalogueTest, AHurtSkillFiresFromARealHit) {
    CardObject* monster = place(SlotName::room1, 100);
    CardObject* armoured = place(SlotName::room2, 100);
    // ByHurt with skill 24: defence + 1 on itself after each hit.
    give(armoured, {.id = nextId++, .eftType = 24, .target = EffectTarget::Self, .condition = SCT::ByHurt}, 1);
    monster->triggerAtkAction(armoured, nullptr, true);
    // The strike runs over several steps, so the numbers may only be read once the table has come
    // to rest.
    ASSERT_TRUE(settle());
    EXPECT_EQ(armoured->activeData->cardDef(), 1);
    // The hit of 3 used up the layer of 3, taking life from 2 to 1. The defence came after it and
    // did not soften it.
    EXPECT_EQ(life(armoured), 1);
}

} // namespace
} // namespace SkillTest
