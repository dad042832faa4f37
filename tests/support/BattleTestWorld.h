/*
 * Builds a fresh battle for each test and leaves it to the test to move time on. Card records flow
 * from cardSpecs through makeCard into MainData; add looks one up there and hands a copy to the
 * table, whose factories turn class names into the fixture kinds. Adding, dragging and counting a
 * player action run no frames by themselves, so a test follows them with step, settle or one of
 * the framesUntil helpers. The data singletons and the resource root are shared by the whole
 * process, which is why SetUp and TearDown both drop the loaded data and TearDown puts the old
 * root back.
 */
#pragma once
// A headless battle for the table and card tests: the good fixture tables
// with the card records replaced by a small set made here, a running battle
// screen without views, a table whose card kinds are the fixture kinds below,
// and helpers to add cards, run frames and wait until the table settles.
#include "battle/CardAim.h"
#include "battle/CardAtkPara.h"
#include "battle/CardCurePara.h"
#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "battle/CardSlotObject.h"
#include "battle/TableRest.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"
#include "support/TableScreen.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "data/LootData.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "core/RandomSync.h"
#include "host/PointerEventData.h"
#include "host/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace BattleTest {

using QuillFrameWork::CardData;
using QuillFrameWork::CardEventType;
using QuillFrameWork::CardType;
using QuillFrameWork::SlotName;
using QuillFrameWork::enumName;
using S = CardObjectStatus;

// --- fixture card kinds ------------------------------------------------------------------
// Just enough of each kind to drive the core: how it strikes, how it is hurt
// and, for the heart, a drag that makes a monster strike it.

class FixtureCard : public CardObject {};

class FixtureMonster : public CardObject {
public:
    // The strength of the strike is the caller's point, not the monster's own; only the launcher
    // kind is fixed here. The preview twin below has to name the same launcher, or a preview would
    // differ from the real strike.
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttack(AtkLauncher::Monster, target, point, std::move(callBack), canCost);
    }
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttackByPreview(AtkLauncher::Monster, target, point, std::move(callBack), canCost);
    }
};

class FixtureWeapon : public CardObject {
public:
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttack(AtkLauncher::Weapon, target, point, std::move(callBack), canCost);
    }
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttackByPreview(AtkLauncher::Weapon, target, point, std::move(callBack), canCost);
    }
    // The real and the preview path pass the same flag, so both treat damage to a weapon alike.
    void hurt(CardAtkPara* para) override { hurtBy(para, true); }
    void hurtByPreview(CardAtkPara* para) override { hurtByPreviewBy(para, true); }
};

class FixtureChest : public CardObject {
public:
    // A chest strikes with its own points, so it overrides the call that takes no point. The real
    // strike reads activeData and the preview reads previewActiveData, which keeps changes made
    // earlier in a preview in the sum.
    void triggerAtkAction(CardObject* target, Callback callBack, bool canCost) override {
        launchAttack(AtkLauncher::Chest, target, activeData->cardPoint(), std::move(callBack), canCost);
    }
    void triggerAtkActionByPreview(CardObject* target, Callback callBack, bool canCost) override {
        launchAttackByPreview(AtkLauncher::Chest, target, previewActiveData->cardPoint(), std::move(callBack), canCost);
    }
};

class FixtureDrug : public CardObject {
public:
    // The point is read before the layer is paid for, so the cost cannot change the cure: a Drug
    // with point 4 cures 4. The callback comes last, when both target and drug are up to date, and
    // may be null.
    void triggerCureAction(CardObject* target, Callback callBack) override {
        CardCurePara* para = newCurePara();
        para->sourceObject = this;
        para->targetObject = target;
        para->point = activeData->cardPoint();
        target->cure(para);
        payLayerCost(*activeData);
        if (callBack) callBack();
    }
};

// The heart: draggable while the table is free; dropped on a monster it makes
// the monster strike it.
class FixtureHeart : public CardObject {
public:
    bool checkCanDrag() override { return tableSlots->canAddPlayerObjectResult(); }
    // A target that is waiting or over is refused before its event type is asked for. Since
    // getCardEventType answers None outside the stay state, a monster still arriving cannot be
    // dropped on either.
    bool checkCanEnterAction(CardObject* target) override {
        return !target->isInWaitQueue && !target->isInOverState() && getCardEventType(target) != CardEventType::None;
    }
    CardEventType getCardEventType(CardObject* target) override {
        if (!target->isInStayState()) return CardEventType::None;
        return target->cardType() == CardType::Monster ? CardEventType::BeAtked : CardEventType::None;
    }
    // The string has to match a name registered in invokeMethod. The map is a static local, so the
    // returned reference stays valid.
    const std::map<CardEventType, std::string>& cardActionNames() const override {
        static const std::map<CardEventType, std::string> names{{CardEventType::BeAtked, "beAtkAction"}};
        return names;
    }
    bool invokeMethod(std::string_view name, const QuillFrameWork::ValueList& args) override {
        static const auto table = MethodTable<FixtureHeart>()
                                      .add("beAtkAction", &FixtureHeart::beAtkAction)
                                      .add("beAtkActionByPreview", &FixtureHeart::beAtkActionByPreview);
        return table.invoke(*this, name, args);
    }
    // The event is worked out again from targetObject when the action runs, not remembered from
    // the moment of the drop.
    void runCardAction() override {
        CardObject::runCardAction();
        invokeCardAction(getCardEventType(targetObject));
    }
    void tryShowPreview() override {
        if (previewTargetObject) invokeCardAction(getCardEventType(previewTargetObject), true);
    }
    // The roles are swapped: the target is the attacker and this heart its victim. No callback is
    // passed, so the heart's action is closed right after the strike is launched and does not wait
    // for it to land.
    void beAtkAction() {
        targetObject->triggerAtkAction(this, nullptr, true);
        tryCardActionOver(true);
    }
    void beAtkActionByPreview() { previewTargetObject->triggerAtkActionByPreview(this, nullptr, true); }

    // Adds to the preview points only; activeData keeps its value.
    void cureByPreview(CardCurePara* para) override { previewActiveData->addPoint(para->point); }
};

// An empty hand that only remembers what it holds.
class FixtureHand : public CardObject {
public:
    // A plain pointer that does not own the card; null means the hand is empty.
    CardObject* equipCardObject = nullptr;
    // The old card is released before the new one is linked, so one card at most names this hand
    // as its parent through this call. Null just empties the hand, and passing the held card again
    // unlinks and relinks it.
    void setEquipment(CardObject* card) override {
        if (equipCardObject) {
            equipCardObject->equipState = CardEquipState::None;
            equipCardObject->parentObject = nullptr;
        }
        equipCardObject = card;
        if (card) {
            card->equipState = CardEquipState::HasEquip;
            card->parentObject = this;
        }
    }
};

// A skill that only records what its card does with it.
class FixtureSkill : public CardSkill {
public:
    int reloads = 0;
    int updates = 0;
    bool stopped = false;
    void reloadData(const QuillFrameWork::CardSkillData&) override { ++reloads; }
    void update(float) override { ++updates; }
    // Notes the call first, then lets the base class do its own stopping.
    void stop() override {
        stopped = true;
        CardSkill::stop();
    }
    std::string skillNameStr() const override { return "Sting"; }
    std::string skillContentStr() const override { return "hurts"; }
};

// --- records -------------------------------------------------------------------------------

struct CardSpec {
    // Rows are filled by position, so the order of the fields matters and a late field needs zeros
    // before it. {SlowMonster, Monster, 3, 3, 1, 0, 2} means def 0 and actionCount 2;
    // SkilledMonster writes three zeros to reach skillId 900.
    int id;
    CardType type;
    int point;
    int maxPoint;
    int life;
    int def = 0;
    int actionCount = 0;
    int lootGroupID = 0;
    int skillId = 0;
};

inline CardData makeCard(const CardSpec& spec) {
    CardData card;
    card.id = spec.id;
    card.cardType = spec.type;
    // Each list gets a single entry. The maximum is stored twice, as a number and as text, both
    // from maxPoint so that they agree: the heart's 10 becomes {10} and "10".
    card.cardPointList = {spec.point};
    card.cardPointMaxList = {spec.maxPoint};
    card.cardLifeList = {spec.life};
    card.cardDefList = {spec.def};
    card.cardPointMax = std::to_string(spec.maxPoint);
    card.actionCount = spec.actionCount;
    card.lootGroupID = spec.lootGroupID;
    card.cardSkillID_1_init = spec.skillId;
    return card;
}

// Card ids of the fixture set.
enum Id {
    // Every id here has a row in cardSpecs; a new one needs both, or add returns null for it.
    Heart = 1,
    HandL = 21,
    HandR = 22,
    Eye = 5001,
    Mouth = 6001,
    Monster = 100,      // point 3, life 2
    WeakMonster = 101,  // point 5, life 1
    SlowMonster = 102,  // point 3, life 1, lives 2 player actions
    Weapon = 200,       // point 4, life 3
    Chest = 300,        // point 2, life 1, loot group 1
    Drug = 400,         // point 4, life 1
    Npc = 500,
    ArmouredMonster = 600, // point 9, life 1, defence 3
    SkilledMonster = 700,  // point 3, life 1, skill 900
    LootDrug = 800,        // loot candidate
    LootWeapon = 801,      // loot candidate
};

class World : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(std::string(QUILL_TEST_FIXTURES) + "/data/good");
        // Has to come after setRoot and before the first Instance call, so that records loaded
        // from another root are not used again.
        forgetLoadedData();
        auto& data = QuillFrameWork::MainData::Instance();
        data.cardDatas.clear();
        for (const CardSpec& spec : cardSpecs()) data.cardDatas[spec.id] = makeCard(spec);
        // Both loot tables are emptied together. A chest still names loot group 1, so a test about
        // loot puts in its own records.
        data.lootDatas.clear();
        data.lootDataListByID.clear();
        QuillFrameWork::CardSkillData skill;
        skill.id = 900;
        skill.eftType = 999;
        data.cardSkillDatas[900] = skill;
        // A fixed seed gives every test the same run of random numbers.
        RandomSync::seed(7);

        screen = std::make_unique<TableScreen>();
        screen->isStart = true;
        screen->buildSlotObjects();
        table = &screen->startTable();
        // Set before any card is added. Bosses share the monster fixture, and a class name not
        // listed becomes a plain FixtureCard instead of failing.
        table->cardFactory = [](const std::string& className) -> std::unique_ptr<CardObject> {
            if (className == "MonsterCardObject" || className == "BossCardObject") return std::make_unique<FixtureMonster>();
            if (className == "WeaponFCardObject") return std::make_unique<FixtureWeapon>();
            if (className == "ChestCardObject") return std::make_unique<FixtureChest>();
            if (className == "DrugCardObject") return std::make_unique<FixtureDrug>();
            if (className == "PlayerCardObject") return std::make_unique<FixtureHeart>();
            if (className == "EmptyHandCardObject") return std::make_unique<FixtureHand>();
            return std::make_unique<FixtureCard>();
        };
        table->skillFactory = [](const std::string&) -> std::unique_ptr<CardSkill> {
            return std::make_unique<FixtureSkill>();
        };
    }

    void TearDown() override {
        // The battle goes first, while the data it was built from is still loaded. From here on
        // the table pointer must not be used.
        screen.reset();
        forgetLoadedData();
        QuillHost::Resources::instance().setRoot(previousRoot_);
    }

    static const std::vector<CardSpec>& cardSpecs() {
        static const std::vector<CardSpec> specs{
            {Heart, CardType::Player, 10, 10, 1},
            {HandL, CardType::EmptyHand, 0, 0, 1},
            {HandR, CardType::EmptyHand, 0, 0, 1},
            {Eye, CardType::Eye, 0, 0, 1},
            {Mouth, CardType::Mouth, 0, 0, 1},
            {Monster, CardType::Monster, 3, 3, 2},
            {WeakMonster, CardType::Monster, 5, 5, 1},
            {SlowMonster, CardType::Monster, 3, 3, 1, 0, 2},
            {Weapon, CardType::Weapon_F, 4, 4, 3},
            {Chest, CardType::Chest, 2, 2, 1, 0, 0, 1},
            {Drug, CardType::Drug, 4, 4, 1},
            {Npc, CardType::NPC, 1, 1, 1},
            {ArmouredMonster, CardType::Monster, 9, 9, 1, 3},
            {SkilledMonster, CardType::Monster, 3, 3, 1, 0, 0, 0, 900},
            {LootDrug, CardType::Drug, 2, 2, 1},
            {LootWeapon, CardType::Weapon_F, 2, 2, 1},
        };
        return specs;
    }

    static void forgetLoadedData() {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
    }

    // Returns null for an id without a record. The card is handed back at once, before any frame
    // has run, so it may not have reached its resting state.
    CardObject* add(SlotName slot, int id, CardBirthType birth = CardBirthType::Normal, int level = 0) {
        const CardData* record = QuillFrameWork::MainData::Instance().findCardData(id);
        if (!record) return nullptr;
        return table->addCardObject(slot, table->copyCardData(*record), true, birth, level);
    }
    // Adds and lets the card reach its resting state.
    CardObject* place(SlotName slot, int id) {
        CardObject* card = add(slot, id);
        // Thirty frames are half a second, and they pass for the whole table: cards placed earlier
        // and running timers move on too.
        step(30);
        return card;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) table->update(kFrame);
    }

    // Nothing moves any more: lock open, queues empty, no projectile, no
    // timer, every card resting or gone. False if that takes too long.
    bool settle(int maxFrames = 1200) {
        // Looks before it steps, so a table already at rest uses no frame. The default limit of
        // 1200 frames is 20 seconds of game time.
        for (int i = 0; i < maxFrames; ++i) {
            if (isSettled()) return true;
            step();
        }
        return isSettled();
    }
    // No dealer takes part in this world, hence the null.
    bool isSettled() { return TableRest::of(*table, nullptr).atRest(); }

    // One player action starting and ending with counting.
    void playerAction() {
        table->triggerPlayerAction();
        table->prepareAddPlayerAction();
    }

    // Frames until the card rests in Stay (or -1 after max frames).
    int framesUntilStay(CardObject* card, int maxFrames = 600) {
        // Steps before it looks, so the smallest answer is 1, even for a card that already rests.
        for (int i = 1; i <= maxFrames; ++i) {
            step();
            if (card->state() == S::Stay) return i;
        }
        return -1;
    }

    // Frames until the card has left the table (or -1).
    int framesUntilGone(CardObject* card, int maxFrames = 600) {
        for (int i = 1; i <= maxFrames; ++i) {
            step();
            // Both conditions are needed, as a card can be over while its slot still holds it. A
            // new card in the slot counts as gone for the old one.
            if (card->isOver && table->getCardObject(card->slotName()) != card) return i;
        }
        return -1;
    }

    // A drag of source dropped on target, through the card's touch handlers.
    void drag(CardObject* source, CardObject* target) {
        QuillHost::PointerEventData data;
        // The target is entered before the drag ends, so that the source has something to drop on,
        // and left afterwards. With a null target the source is dropped on nothing.
        source->CardProtoOnBeginDrag(data);
        if (target) target->CardProtoOnPointerEnter(data);
        source->CardProtoOnEndDrag(data);
        if (target) target->CardProtoOnPointerLeave(data);
    }

    static constexpr float kFrame = 1.f / 60.f;

    std::unique_ptr<TableScreen> screen;
    // Points at the table startTable returned; it is not owned here.
    TableSlots* table = nullptr;

private:
    std::string previousRoot_;
};

} // namespace BattleTest
