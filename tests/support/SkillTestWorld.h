/*
 * Builds a small battle table for each test, lets the test put cards and made-up skills on it, and
 * advances it by hand one frame at a time. SetUp loads the fixture tables, starts the screen and
 * installs a factory that turns card class names into the simple kinds defined here. A test then
 * adds cards, gives them skills described by a SkillSpec, steps or settles the table, and reads
 * points and lives from the live or the preview data. The loaded tables are shared by the whole
 * process, so they are dropped both before and after a test.
 */
#pragma once
// A headless battle for the skill and condition tests: the small tables of
// tests/fixtures/skills, the real skill and condition classes from the class
// registry, a running battle screen without views, and card kinds that do
// just enough (strike, be hurt, hold a weapon) for skills to act on them.
#include "battle/CardActiveData.h"
#include "battle/CardAtkPara.h"
#include "battle/CardCurePara.h"
#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/TableRest.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"
#include "support/TableScreen.h"
#include "data/CardData.h"
#include "data/CardSkillData.h"
#include "data/DataUtils.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "core/RandomSync.h"
#include "host/Resources.h"
#include "skills/CardBaseConditionObject.h"
#include "skills/CardBaseSkillObject.h"
#include "skills/SkillClassRegistration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace SkillTest {

using QuillFrameWork::CardData;
using QuillFrameWork::CardSkillData;
using QuillFrameWork::CardType;
using QuillFrameWork::CostType;
using QuillFrameWork::EffectTarget;
using QuillFrameWork::SkillConditionType;
using QuillFrameWork::SlotName;

// --- card kinds ------------------------------------------------------------------------

class TestCard : public CardObject {};

// Sends a skill's attack straight to launchAttack under the Monster launcher, and the preview form
// to launchAttackByPreview, so no other step comes between skill and strike.
class TestMonster : public CardObject {
public:
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttack(AtkLauncher::Monster, target, point, std::move(callBack), canCost);
    }
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttackByPreview(AtkLauncher::Monster, target, point, std::move(callBack), canCost);
    }
};

// Differs from TestMonster in the launcher it names and in taking its hits through hurtBy.
class TestWeapon : public CardObject {
public:
    void triggerAtkActionBySkill(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttack(AtkLauncher::Weapon, target, point, std::move(callBack), canCost);
    }
    void triggerAtkActionBySkillByPreview(CardObject* target, int point, Callback callBack, bool canCost) override {
        launchAttackByPreview(AtkLauncher::Weapon, target, point, std::move(callBack), canCost);
    }
    void hurt(CardAtkPara* para) override { hurtBy(para, true); }
};

class TestHeart : public CardObject {
public:
    // Raises the preview points and leaves activeData alone, so a test can tell a previewed cure
    // from a real one by comparing previewPoint with point.
    void cureByPreview(CardCurePara* para) override { previewActiveData->addPoint(para->point); }
};

// An empty hand: its aim card is the weapon it holds while that lives.
class TestHand : public CardObject {
public:
    CardObject* equipCardObject = nullptr;
    // Equipping links both ways: the hand keeps the card, and the card gets its equip state and
    // this hand as parent. Null just clears the hand's pointer; the former card's state and parent
    // stay as they were.
    void setEquipment(CardObject* card) override {
        equipCardObject = card;
        if (card) {
            card->equipState = CardEquipState::HasEquip;
            card->parentObject = this;
        }
    }
    CardObject* getAimPicCardObj() override {
        if (equipCardObject && !equipCardObject->isOver) return equipCardObject;
        return this;
    }
};

// --- skill records ----------------------------------------------------------------------

inline std::vector<CardType> allKinds() {
    // The numbers 0 to 10 are cast, giving eleven kinds; a CardType value above 10 is not included
    // unless the bound is raised.
    std::vector<CardType> kinds;
    for (int kind = 0; kind <= 10; ++kind) kinds.push_back(static_cast<CardType>(kind));
    return kinds;
}

// The short form of a skill record, which record() copies field by field into a CardSkillData: v1
// and v2 become the condition values, e1 and e2 the effect values. The three kind lists start with
// everything from allKinds, so a test narrows just the list it is about.
struct SkillSpec {
    int id = 0;
    int eftType = 10;
    EffectTarget target = EffectTarget::None;
    SkillConditionType condition = SkillConditionType::AnyAction;
    CostType cost = CostType::None;
    int count = 0;
    std::string v1 = "";
    std::string v2 = "";
    int e1 = 0;
    int e2 = 0;
    std::vector<CardType> sourceKinds = allKinds();
    std::vector<CardType> targetKinds = allKinds();
    std::vector<CardType> effectKinds = allKinds();
    int nameId = 0;
    std::string eftView = "";
};

// --- the world ----------------------------------------------------------------------------

class World : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(std::string(QUILL_TEST_FIXTURES) + "/skills");
        // Must come before reloadData, so that tables loaded by an earlier test under another root
        // are not carried into this one.
        forgetLoadedData();
        QuillFrameWork::MainData::Instance().reloadData();
        registerClassesOnce();
        // A fixed seed makes the random draws repeat from run to run.
        RandomSync::seed(11);

        screen = std::make_unique<TableScreen>();
        screen->isStart = true;
        screen->buildSlotObjects();
        table = &screen->startTable();
        // Set before the test adds its cards. Monster, boss and chest names share TestMonster, and
        // a name not listed yields a plain TestCard rather than null.
        table->cardFactory = [](const std::string& className) -> std::unique_ptr<CardObject> {
            if (className == "MonsterCardObject" || className == "BossCardObject" || className == "ChestCardObject")
                return std::make_unique<TestMonster>();
            if (className == "WeaponFCardObject") return std::make_unique<TestWeapon>();
            if (className == "PlayerCardObject") return std::make_unique<TestHeart>();
            if (className == "EmptyHandCardObject") return std::make_unique<TestHand>();
            return std::make_unique<TestCard>();
        };
    }

    void TearDown() override {
        // The screen goes first because its destructor ends the battle, which should happen while
        // the tables its cards and skills came from are still loaded.
        screen.reset();
        forgetLoadedData();
        QuillHost::Resources::instance().setRoot(previousRoot_);
    }

    static void registerClassesOnce() {
        auto& classes = QuillFrameWork::DataUtils::Instance();
        // The class registry outlives a single test, so one known name serves as the sign that
        // registration has already been done.
        if (!classes.hasClass("CardSkillObject10")) QuillFrameWork::registerSkillClassNames(classes);
    }

    static void forgetLoadedData() {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
    }

    // A skill record made for the test, kept in the main data.
    const CardSkillData* record(const SkillSpec& spec) {
        CardSkillData data;
        data.id = spec.id;
        data.eftType = spec.eftType;
        data.eftTarget = spec.target;
        data.conditionType = spec.condition;
        data.costType = spec.cost;
        data.eftConditionCount = spec.count;
        data.conditionV1 = spec.v1;
        data.conditionV2 = spec.v2;
        data.eftValue1 = spec.e1;
        data.eftValue2 = spec.e2;
        data.actionScTypes = spec.sourceKinds;
        data.actionTgTypes = spec.targetKinds;
        data.eftTargetTypes = spec.effectKinds;
        data.skillNameId = spec.nameId;
        data.eftView = spec.eftView;
        auto& skills = QuillFrameWork::MainData::Instance().cardSkillDatas;
        // The id is the key: a second spec with the same id replaces the first, and specs left at
        // the default 0 share one entry. Give each skill in a test its own id.
        skills[spec.id] = data;
        return &skills[spec.id];
    }

    // Gives a card a new skill of the record.
    CardBaseSkillObject* give(CardObject* card, const SkillSpec& spec, int value = 0) {
        // Null if the card's new skill is not a CardBaseSkillObject.
        return dynamic_cast<CardBaseSkillObject*>(card->addSkill(record(spec), value, false));
    }

    // Returns null, leaving the table untouched, when the fixture tables have no card with this
    // id.
    CardObject* add(SlotName slot, int id, CardBirthType birth = CardBirthType::Normal, int level = 0) {
        const CardData* found = QuillFrameWork::MainData::Instance().findCardData(id);
        if (!found) return nullptr;
        return table->addCardObject(slot, table->copyCardData(*found), true, birth, level);
    }
    // Adds and lets the card reach its resting state.
    CardObject* place(SlotName slot, int id) {
        // Thirty frames at 1/60 second are half a second of game time. They run even when add
        // found no card, and the null is then passed on.
        CardObject* card = add(slot, id);
        step(30);
        return card;
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) table->update(kFrame);
    }
    // Until the lock is open and nothing is in flight; false if that takes too long.
    bool settle(int maxFrames = 1200) {
        // Checks before each step, so a table already at rest advances by no frame. The default
        // 1200 frames are 20 seconds of game time, and the check after the loop still counts the
        // last frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (isSettled()) return true;
            step();
        }
        return isSettled();
    }
    // The lock is open and nothing flies or waits on a timer; the cards' own
    // states are each test's to check (a boss drives its phases by hand here).
    bool isSettled() {
        TableRest rest = TableRest::of(*table, nullptr);
        return rest.lockOpen && rest.noProjectile && rest.noTimer;
    }

    static int point(CardObject* card) { return card->activeData->cardPoint(); }
    static int life(CardObject* card) { return card->activeData->cardLife(); }
    static int previewPoint(CardObject* card) { return card->previewActiveData->cardPoint(); }
    static int previewLife(CardObject* card) { return card->previewActiveData->cardLife(); }

    // A fresh attack record from source on target.
    CardAtkPara* attack(CardObject* source, CardObject* target, int hit = 1) {
        // Made in the table's arena, so the test must not delete it or keep it beyond the table.
        CardAtkPara* para = table->arena().make<CardAtkPara>();
        para->sourceObject = source;
        para->targetObject = target;
        para->point = hit;
        return para;
    }

    static constexpr float kFrame = 1.f / 60.f;

    std::unique_ptr<TableScreen> screen;
    // Borrowed from the screen in SetUp; do not use it once TearDown has reset the screen.
    TableSlots* table = nullptr;

private:
    std::string previousRoot_;
};

} // namespace SkillTest
