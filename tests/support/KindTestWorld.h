#pragma once
// A headless battle for the card-kind and dealer tests: the small tables of
// tests/fixtures/kinds, the real card kinds made by name through a registry
// filled by registerCardClasses, a running battle screen on the headless
// host (without card views, so every animated wait runs on the table's
// timers), a dealer, and a stand-in for the card-choice popup that records
// what was offered.
#include "battle/CardActiveData.h"
#include "battle/CardAim.h"
#include "battle/CardClassRegistration.h"
#include "battle/CardObject.h"
#include "battle/CardSkill.h"
#include "battle/DealCardObject.h"
#include "battle/EmptyHandCardObject.h"
#include "battle/MonsterCardObject.h"
#include "battle/QueueActionObject.h"
#include "battle/TableRest.h"
#include "battle/TableSlots.h"
#include "battle/UnitManager.h"
#include "support/TableScreen.h"
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/DataUtils.h"
#include "data/DeskData.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/TextLib.h"
#include "core/RandomSync.h"
#include "host/Host.h"
#include "host/PointerEventData.h"
#include "host/Resources.h"
#include "host/null/NullBackend.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace KindTest {

using QuillFrameWork::CardData;
using QuillFrameWork::CardEventType;
using QuillFrameWork::CardType;
using QuillFrameWork::SlotName;
using S = CardObjectStatus;

// Card ids of tests/fixtures/kinds/Data/Parm/CardParm.tsv.
enum Id {
    Heart = 1,
    WeakHeart = 2,      // point 6 of 10
    HandL = 21,
    HandR = 22,
    Eye = 5001,
    SharpEye = 5002,
    Mouth = 6001,
    FangMouth = 6002,
    Monster = 100,      // point 3, life 2
    OneLayerMonster = 101,  // point 5, life 1
    SlowMonster = 102,  // point 2, life 2, strikes after 3 player actions
    LevelledMonster = 103,  // point 3 | 5 | 8 by level
    LootMonster = 104,  // point 1, life 1, loot group 2
    PoolMonster = 105,  // point 4, life 1
    ArmouredSlowMonster = 106,  // point 3, defence 2, life 3, strikes after 2 player actions
    Weapon = 200,       // point 4, life 3
    OneUseWeapon = 201, // point 2, life 1
    Chest = 300,        // point 2, life 1, loot group 1 (an eye, or a drug)
    PlainChest = 301,   // point 3, life 2, no loot
    Drug = 400,         // point 4, life 1
    TwoLayerDrug = 401, // point 3, life 2
    SilentNpc = 500,    // no talk, loot group 2
    TalkingNpc = 501,   // talk 10, sub type 1
    Extra = 900,
    SkilledMonster = 950,
    Boss = 1000,        // point 9, life 3; phase record 1 deals 101 and loop 400 at level 1
};

// Desk ids of DeskParm.tsv.
enum Desk {
    EnemiesInOrder = 1,   // 100 | 101 | 105, no loop, end rule 0
    EnemiesAndLoop = 2,   // 101 | 105, loop 200 | 400, base level 1
    EndsWhenRoomsEmpty = 3,
    EndsWhenBossOrHandsGone = 4,
    LevelledEnemies = 5,  // 103, base level 2
    LoopOnly = 6,
    Strangers = 7,
    UnknownCard = 8,
    EveryKind = 9,        // every room kind, with a loop part
};

// A skill that claims a drop on a monster as its own event and records
// what it is asked to do.
class FixtureSkill : public CardSkill {
public:
    // What the skill makes of a drop on a monster.
    CardEventType answer = CardEventType::SkillEvent;
    int triggers = 0;
    int previews = 0;
    CardObject* lastTarget = nullptr;
    CardEventType getCardEventType(CardObject* target) override {
        return target && target->cardType() == CardType::Monster ? answer : CardEventType::None;
    }
    void triggerSkill(std::vector<CardSkill*>, CardObject* target, Callback callBack) override {
        ++triggers;
        lastTarget = target;
        if (callBack) callBack();
    }
    void triggerSkillByPreview(std::vector<CardSkill*>, CardObject*, Callback callBack) override {
        ++previews;
        if (callBack) callBack();
    }
};

// A boss for the dealer: a monster that names its phase record.
class FixtureBoss : public MonsterCardObject {
public:
    const QuillFrameWork::BossData* phase = QuillFrameWork::MainData::Instance().findBossData(1);
    float dropSeconds = 0.5f;
    int drops = 0;
    const QuillFrameWork::BossData* currentBossData() const override { return phase; }
    float playDropCardAni() override {
        ++drops;
        return dropSeconds;
    }
};

// One loot choice the popup was asked to show.
struct Offer {
    CardObject* source = nullptr;
    // The source had already left the table when its offer opened.
    bool sourceWasOver = false;
    std::vector<CardData*> cards;
    QueueActionObject* work = nullptr;
    CardObject* target = nullptr;
};

class KindWorld : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(std::string(QUILL_TEST_FIXTURES) + "/kinds");
        forgetLoadedData();
        QuillFrameWork::MainData::Instance();
        RandomSync::seed(11);
        registerCardClasses(classes);
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();

        host = std::make_unique<QuillHost::Host>(&backend);
        screen = std::make_unique<TableScreen>();
        screen->isStart = true;
        screen->buildSlotObjects();
        table = &screen->startTable();
        table->cardFactory = [this](const std::string& name) -> std::unique_ptr<CardObject> {
            if (name == "BossCardObject") return std::make_unique<FixtureBoss>();
            return classes.getActivator<CardObject>(name);
        };
        table->skillFactory = [](const std::string&) -> std::unique_ptr<CardSkill> {
            return std::make_unique<FixtureSkill>();
        };
        screen->openCardChoice = [this](CardObject* source, std::vector<CardData*> cards, QueueActionObject* work,
                                        CardObject* target) {
            offers.push_back({source, source && source->isOver, std::move(cards), work, target});
        };
        dealer = std::make_unique<DealCardObject>();
        dealer->init();
        dealer->fightUI = screen.get();
        // The level moves on to its next event, as the real screen does: a
        // dealer left in Deal with its pool used up would ask again for ever.
        screen->pushMainOrderHook = [this] {
            ++pushedMainOrders;
            screen->setState(FightUIState::ResetDestState);
        };
        screen->dealRequest = [this] { dealer->tryDeal(); };
        screen->setState(FightUIState::Deal);
    }

    void TearDown() override {
        if (dealer) dealer->stop();
        dealer.reset();
        screen.reset();
        host.reset();
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
        forgetLoadedData();
        QuillHost::Resources::instance().setRoot(previousRoot_);
    }

    static void forgetLoadedData() {
        QuillFrameWork::ParmLib::Instance().ReleaseCSVs();
        QuillFrameWork::TextLib::Instance().ReleaseCSVs();
        QuillFrameWork::MainData::DestroyInstance();
    }

    // --- set-up -----------------------------------------------------------------------
    CardObject* add(SlotName slot, int id, CardBirthType birth = CardBirthType::Normal, int level = 0) {
        const CardData* record = QuillFrameWork::MainData::Instance().findCardData(id);
        if (!record) return nullptr;
        return table->addCardObject(slot, table->copyCardData(*record), true, birth, level);
    }
    // Adds a card and lets it come to rest.
    CardObject* place(SlotName slot, int id, int level = 0) {
        CardObject* card = add(slot, id, CardBirthType::Normal, level);
        step(30);
        return card;
    }
    // Heart, both hands, both eyes and the mouth, at rest.
    void layBody(int heartId = Heart) {
        add(SlotName::heart, heartId);
        add(SlotName::handL_empty, HandL);
        add(SlotName::handR_empty, HandR);
        add(SlotName::eyeL, Eye);
        add(SlotName::eyeR, Eye);
        add(SlotName::mouth, Mouth);
        step(30);
    }
    CardObject* at(SlotName slot) const { return table->getCardObject(slot); }
    EmptyHandCardObject* leftHand() const { return dynamic_cast<EmptyHandCardObject*>(at(SlotName::handL_empty)); }
    EmptyHandCardObject* rightHand() const { return dynamic_cast<EmptyHandCardObject*>(at(SlotName::handR_empty)); }
    const QuillFrameWork::DeskData* desk(int id) const { return QuillFrameWork::MainData::Instance().findDeskData(id); }
    // The dealer works the given desk from a fresh pool.
    void startDesk(int deskId) {
        screen->deskData_now = desk(deskId);
        dealer->start();
        dealer->refreshCardPool();
    }
    FixtureSkill* giveSkill(CardObject* card) {
        return static_cast<FixtureSkill*>(card->addSkill(1, 1, false));
    }

    // --- time ---------------------------------------------------------------------------
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            table->update(kFrame);
            if (dealerRuns()) dealer->update(kFrame);
            host->step(kFrame);
        }
    }
    bool dealerRuns() { return dealer && dealer->statusObject() && dealer->baseState() > 0; }
    // Nothing moves any more and the game waits for the player (or for a
    // loot choice). False if that takes too long.
    bool settle(int maxFrames = 1200) {
        // The dealer notices empty rooms on its own frame.
        step(2);
        for (int i = 0; i < maxFrames; ++i) {
            if (isSettled()) return true;
            step();
        }
        return isSettled();
    }
    bool choiceOpen() const {
        for (const Offer& offer : offers)
            if (offer.work && !offer.work->inOverState()) return true;
        return false;
    }
    bool isSettled() {
        TableRest rest = TableRest::of(*table, dealerRuns() ? dealer.get() : nullptr);
        // Here the dealer is driven by hand: a deal it still owes is not rest.
        if (dealerRuns() && (dealer->dealCount() > 0 || dealer->checkCanDeal)) return false;
        // An open choice holds the table until the player answers.
        if (choiceOpen()) return rest.noProjectile && rest.noTimer && rest.dealerReady;
        return rest.atRest();
    }
    // Closes every open loot choice without taking anything.
    void closeChoices() {
        for (Offer& offer : offers)
            if (offer.work && !offer.work->inOverState()) offer.work->stop();
    }

    // --- touches ------------------------------------------------------------------------
    void beginDrag(CardObject* source, CardObject* target) {
        source->CardProtoOnBeginDrag(pointer);
        if (target) target->CardProtoOnPointerEnter(pointer);
    }
    void endDrag(CardObject* source, CardObject* target) {
        source->CardProtoOnEndDrag(pointer);
        if (target) target->CardProtoOnPointerLeave(pointer);
    }
    // A drag of source dropped on target, through the cards' touch handlers.
    void drag(CardObject* source, CardObject* target) {
        beginDrag(source, target);
        endDrag(source, target);
    }
    // A drop and everything it sets going.
    bool play(CardObject* source, CardObject* target) {
        drag(source, target);
        return settle();
    }

    static constexpr float kFrame = 1.f / 60.f;

    QuillFrameWork::DataUtils classes;
    QuillHost::NullBackend backend;
    std::unique_ptr<QuillHost::Host> host;
    std::unique_ptr<TableScreen> screen;
    TableSlots* table = nullptr;
    std::unique_ptr<DealCardObject> dealer;
    std::vector<Offer> offers;
    int pushedMainOrders = 0;
    QuillHost::PointerEventData pointer;

private:
    std::string previousRoot_;
};

} // namespace KindTest
