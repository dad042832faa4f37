// The boss: a three-phase group from tests/fixtures/skills played through on
// the headless table with the real card kinds, skills and dealer. A small
// stand-in for the level flow walks level 70's desks: the boss enters, a
// boss-dealing desk, a lost layer clears the rooms and drops the end loot,
// the player empties the rooms, an ordinary desk runs, the next boss-dealing
// desk names stage 3, a second lost layer, a black-mask text, and the desk
// with stage -1 ends the boss.
#include "support/SkillTestWorld.h"

#include "battle_screen/FightUI.h"

#include "battle/BossCardObject.h"
#include "battle/CardAim.h"
#include "battle/CardClassRegistration.h"
#include "battle/DealCardObject.h"
#include "data/BossData.h"
#include "data/DeskData.h"
#include "host/PointerEventData.h"

namespace SkillTest {
namespace {

using QuillFrameWork::LogCapture;
using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;
using S = CardObjectStatus;

constexpr int kLevel = 70;
constexpr int kGroup = 7;
constexpr int kEndLoot = 802;    // a pencil, dropped when stage 1 ends
constexpr int kStartLoot = 801;  // tea, dropped when stage 3 starts

// Joins the headless table, the screen and a real dealer. Desks are advanced by pushMainOrder
// through the screen's hook, and time passes only through run, so a test decides exactly which
// frame it looks at.
class BossTest : public World {
protected:
    void SetUp() override {
        World::SetUp();
        // The card classes are registered before the first card is added, because the factory
        // below creates cards by their class name.
        registerCardClasses(classes);
        registerBossCardClass(classes);
        table->cardFactory = [this](const std::string& name) { return classes.getActivator<CardObject>(name); };
        // These lists are static and outlive a test, so they are emptied here and again in
        // TearDown.
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
        screen->dealCardObject = BaseObject::create<DealCardObject>();
        // The screen keeps the dealer; this plain pointer is a shortcut that must not be used
        // after the screen lets it go.
        dealer = screen->dealCardObject.get();
        dealer->fightUI = screen.get();
        dealer->start();
        // The two hooks close the circle: a request on the screen reaches the dealer, and a push
        // for the next desk comes back to this fixture.
        screen->dealRequest = [this] { dealer->tryDeal(); };
        screen->pushMainOrderHook = [this] { pushMainOrder(); };
        table->InitDesks(kLevel);
        heart = add(SlotName::heart, 1);
        add(SlotName::handL_empty, 21);
        add(SlotName::handR_empty, 22);
        // Gives the heart and both hands time to finish entering before a test begins.
        run(30);
    }

    void TearDown() override {
        // The dealer is still null if SetUp ended early.
        if (dealer) dealer->stop();
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
        World::TearDown();
    }

    // The level flow, as far as this level needs it.
    void pushMainOrder() {
        // Counts each push, also the last one that finds no desk, so the tests can tell how far
        // the level has moved.
        ++pushes;
        const QuillFrameWork::DeskData* desk = table->GetNewDeskEvent();
        screen->deskData_now = desk;
        // The old pool goes before the new desk is looked at, so a desk that deals nothing leaves
        // no cards over from the one before.
        dealer->clearCardPool();
        // Running out of desks is how the level is won.
        if (!desk) {
            screen->setBattleResult(BattleResult::Success);
            return;
        }
        int state = FightUI::stateByEventType(desk->eventType);
        screen->setState(state);
        if (state == FightUIState::Deal || state == FightUIState::DealBoss) {
            // The pool has to be filled from the new desk before the dealer tries to deal from it.
            dealer->refreshCardPool();
            dealer->tryDeal();
        } else if (state == FightUIState::InitBoss) {
            // For this kind of desk the first value is the boss group and the second the stage it
            // enters with.
            addBoss(desk->eventValue, desk->eventValue2);
            // The next desk waits until the entry time is over. It goes through the screen, so the
            // hook runs again and moves the level on.
            table->timers().after(FightUI::BossEntrySeconds, [this] { screen->PushMainOrder(); });
        }
        // A black-mask text waits for the player's click (clickMask).
    }
    void clickMask() { screen->PushMainOrder(); }

    BossCardObject* addBoss(int group, int stage) {
        // Puts a boss on the table with its whole group, not just the starting phase, because it
        // looks up its later phases in that list. Gives null when the group, the stage or the
        // phase's card is missing.
        const auto* phases = QuillFrameWork::MainData::Instance().findBossGroup(group);
        if (!phases) return nullptr;
        ValueList list;
        QuillFrameWork::BossData* start = nullptr;
        for (QuillFrameWork::BossData* phase : *phases) {
            list.push_back(Value::object(phase));
            if (phase->stage == stage) start = phase;
        }
        if (!start || !start->cardData()) return nullptr;
        ValueMap extras{{"groupDataList", Value(list)}};
        return dynamic_cast<BossCardObject*>(table->addCardObject(
            SlotName::boss, table->copyCardData(*start->cardData()), true, CardBirthType::BossBirth, 0, &extras));
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // The table moves before the dealer in each frame; the frame counts in the tests rest
            // on this order.
            table->update(kFrame);
            dealer->update(kFrame);
        }
    }
    // Until the table rests and the game waits for the player.
    bool rest(int maxFrames = 2400) {
        // Two frames pass first, so that something just asked for can begin. Otherwise the table
        // could look at rest before the work had started.
        run(2);
        for (int i = 0; i < maxFrames; ++i) {
            if (isResting()) return true;
            run(1);
        }
        return isResting();
    }
    bool isResting() {
        // Rest needs an idle dealer with no deals left to make, as well as a settled table.
        if (!isSettled() || dealer->isDealing() || dealer->dealCount() > 0) return false;
        for (CardObject* card : table->cardObjectList) {
            // A boss that waits for the rooms or the desks waits for the player.
            int state = card->state();
            // Cards that are over are ignored; the others must be in Stay or in one of the boss's
            // two waiting states.
            if (card->isOver || state == S::Stay || state == S::WaitClearByBoss || state == S::WaitByBoss) continue;
            return false;
        }
        return true;
    }
    void clearRooms() {
        for (SlotName slot : DealSlotNameList)
            if (CardObject* card = table->getCardObject(slot)) table->removeCardObject(card, false, CardDeathType::Normal);
    }
    // Runs until the boss is in the state (false if it never gets there).
    bool runUntil(BossCardObject* boss, int state, int maxFrames = 2400) {
        // A boss already in the state costs no frame, so the caller sees it exactly as it was.
        for (int i = 0; i < maxFrames && boss->state() != state; ++i) run(1);
        return boss->state() == state;
    }

    // A hit from the heart that lands a frame-step later, as a projectile.
    void hit(CardObject* target, int point, bool ignoreDefence = false) {
        // The strike belongs to the heart but goes straight to the bullet, without a drag, so a
        // test can choose the points and whether defence counts.
        CardAtkPara* para = heart->newAtkPara();
        para->sourceObject = heart;
        para->targetObject = target;
        para->point = point;
        para->ignoreDefence = ignoreDefence;
        table->unitManager->createBullet(para);
    }
    void drag(CardObject* source, CardObject* target) {
        QuillHost::PointerEventData data;
        // The order is that of a real drag: the target must have been entered before the source is
        // let go, and is left afterwards.
        source->CardProtoOnBeginDrag(data);
        target->CardProtoOnPointerEnter(data);
        source->CardProtoOnEndDrag(data);
        target->CardProtoOnPointerLeave(data);
    }
    bool roomsEmpty() const {
        for (SlotName slot : DealSlotNameList)
            if (table->getCardObject(slot)) return false;
        return true;
    }
    std::vector<int> skillIds(CardObject* card) const {
        std::vector<int> ids;
        for (CardSkill* skill : card->skillObjectList) ids.push_back(skill->skillData->id);
        return ids;
    }
    // Tells whether an entry under this key is present among the table's conditions for letting
    // the player act. The boss adds its own while it changes phase and removes it later.
    bool holds(const std::string& key) const { return table->canAddPlayerObject.entries().count(key) > 0; }

    QuillFrameWork::DataUtils classes;
    DealCardObject* dealer = nullptr;
    CardObject* heart = nullptr;
    int pushes = 0;
};

TEST_F(BossTest, ThreePhasesPlayedThrough) {
    LogCapture log;
    // --- the boss enters (stage 1) and deals its pool ------------------------------------
    screen->PushMainOrder();
    auto* boss = dynamic_cast<BossCardObject*>(table->getCardObject(SlotName::boss));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->birthType, CardBirthType::BossBirth);
    // The group's three phases give the boss three layers of life, one for each.
    EXPECT_EQ(boss->bossDataList.size(), 3u);
    ASSERT_NE(boss->currentPhase(), nullptr);
    EXPECT_EQ(boss->currentPhase()->stage, 1);
    EXPECT_EQ(boss->bossGroupId(), kGroup);
    EXPECT_EQ(life(boss), 3);  // one layer per phase
    ASSERT_TRUE(rest());
    EXPECT_EQ(screen->state(), FightUIState::DealBoss);
    // One push came from the test and the second from the timer after the boss's entry, which
    // brought the boss-dealing desk.
    EXPECT_EQ(pushes, 2);
    EXPECT_NE(table->getCardObject(SlotName::room2), nullptr);
    EXPECT_NE(table->getCardObject(SlotName::room21), nullptr);

    // --- a lost layer: the rooms are cleared, the end loot drops --------------------------
    std::vector<CardObject*> front, waiting;
    // The two rows are noted before the hit because they are cleared differently: the front cards
    // are shot, the waiting ones go straight to PrepareOver.
    for (SlotName slot : ActionSlotNameList)
        if (CardObject* card = table->getCardObject(slot)) front.push_back(card);
    for (SlotName slot : WaitSlotNameList)
        if (CardObject* card = table->getCardObject(slot)) waiting.push_back(card);
    ASSERT_FALSE(front.empty());
    // A value other than zero, so that the new start of the balance can be seen below.
    dealer->setBalanceValue(2);
    dealer->bossBeAtk = true;
    // The boss stands at 3 points, so this hit uses up the layer: life goes from 3 to 2 and the
    // shown point to 0.
    hit(boss, 3);
    // Just enough frames to catch the boss before it shoots at the rooms; the bullets appear in
    // the single frame run further down.
    run(14);
    ASSERT_EQ(boss->state(), S::PreActionByBoss);
    EXPECT_TRUE(log.contains("BOSS要切阶段了"));
    // The balance starts again; this very hit counts as the boss hurt.
    EXPECT_EQ(dealer->balanceValue(), 0);
    EXPECT_TRUE(dealer->bossBeAtk);
    EXPECT_EQ(life(boss), 2);
    EXPECT_EQ(boss->activeData->displayPoint(), 0);
    EXPECT_TRUE(holds(boss->bossActionKey()));
    // The numbers cannot change while the phase changes.
    boss->activeData->addLife(-1);
    boss->activeData->setPoint(1);
    EXPECT_EQ(life(boss), 2);
    EXPECT_EQ(boss->activeData->displayPoint(), 0);

    run(1);
    // One bullet for each front card. The heart's own has already landed and is no longer counted.
    EXPECT_EQ(table->unitManager->count(UnitGroup::Bullet), static_cast<int>(front.size()));
    for (CardObject* card : waiting) EXPECT_EQ(card->state(), S::PrepareOver);
    ASSERT_TRUE(runUntil(boss, S::WaitClearByBoss));
    for (CardObject* card : front) EXPECT_TRUE(card->isOver);
    for (CardObject* card : waiting) EXPECT_TRUE(card->isOver);
    // The loot lies in room2 once the old cards are gone, and its birth type marks it as dropped
    // by the boss, not dealt.
    CardObject* loot = table->getCardObject(SlotName::room2);
    ASSERT_NE(loot, nullptr);
    EXPECT_EQ(loot->cardData->id, kEndLoot);
    EXPECT_EQ(loot->birthType, CardBirthType::BossDrop);

    // --- the player empties the rooms; the boss cannot die meanwhile --------------------------
    ASSERT_TRUE(rest());
    EXPECT_EQ(boss->state(), S::WaitClearByBoss);
    // The boss gives the table back while it waits, or the player could not clear the rooms. It
    // still may not die, since the change is not finished.
    EXPECT_FALSE(holds(boss->bossActionKey()));
    EXPECT_FALSE(boss->canEnterOverStateByUpdate.result());
    for (SlotName slot : DealSlotNameList) {
        if (slot == SlotName::room2) continue;
        EXPECT_EQ(table->getCardObject(slot), nullptr) << enumName(slot);
    }
    // Taking the loot into the left hand empties the last room, and that lets the level move on.
    drag(table->getCardObject(SlotName::handL_empty), loot);
    ASSERT_TRUE(rest());
    EXPECT_EQ(table->getCardObject(SlotName::handL), loot);

    // --- the next desks: an ordinary deal, then stage 3 named ------------------------------------
    EXPECT_EQ(pushes, 3);
    EXPECT_EQ(screen->state(), FightUIState::Deal);
    EXPECT_EQ(boss->state(), S::WaitByBoss);
    CardObject* dealt = table->getCardObject(SlotName::room2);
    ASSERT_NE(dealt, nullptr);
    EXPECT_EQ(dealt->cardData->id, 100);
    // Two hits of 3 finish the dealt card. With the desk empty, the fourth push brings the desk
    // that names stage 3.
    hit(dealt, 3);
    ASSERT_TRUE(rest());
    hit(dealt, 3);
    ASSERT_TRUE(rest());
    EXPECT_EQ(pushes, 4);
    EXPECT_EQ(screen->state(), FightUIState::DealBoss);
    ASSERT_TRUE(rest());

    EXPECT_EQ(boss->state(), S::Stay);
    EXPECT_TRUE(log.contains("BOSS切阶段结束"));
    const auto& sounds = screen->playedSounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), QuillFrameWork::EnumSoundType::UI_paper), sounds.end());
    ASSERT_NE(boss->currentPhase(), nullptr);
    // The stage comes from the desk, not from counting up: the boss goes from 1 to 3 without
    // passing through 2.
    EXPECT_EQ(boss->currentPhase()->stage, 3);
    EXPECT_EQ(boss->cardData->id, 1003);
    EXPECT_EQ(boss->activeData->maxPoint, 9);
    EXPECT_EQ(boss->activeData->cardDef(), 2);
    // Card, points, defence and skills come from the new phase, but the life stays at the 2 layers
    // left after the first change.
    EXPECT_EQ(life(boss), 2);  // kept
    EXPECT_EQ(skillIds(boss), std::vector<int>{960});
    EXPECT_FALSE(holds(boss->bossActionKey()));
    EXPECT_TRUE(boss->canEnterOverStateByUpdate.result());
    // The start loot, and the dealer's pool of stage 3.
    CardObject* startLoot = table->getCardObject(SlotName::room2);
    ASSERT_NE(startLoot, nullptr);
    EXPECT_EQ(startLoot->cardData->id, kStartLoot);
    EXPECT_EQ(startLoot->birthType, CardBirthType::BossDrop);
    EXPECT_EQ(dealer->currentLevel, 2);
    // The loot takes a room of its own, so it is left out when the other rooms are checked against
    // the cards stage 3 may deal.
    for (SlotName slot : DealSlotNameList) {
        CardObject* card = table->getCardObject(slot);
        if (!card || card == startLoot) continue;
        EXPECT_TRUE(card->cardData->id == 100 || card->cardData->id == 200 || card->cardData->id == 400)
            << card->cardData->id;
    }
    EXPECT_EQ(boss->getCacheData().at("bossGroupId").toInt(), kGroup);

    // --- a second lost layer; a black-mask text; stage -1 ends the boss -----------------------------
    hit(boss, 7, true);
    // This time the rooms empty without the player, so the test can run straight on to WaitByBoss.
    // Ignoring defence keeps the new defence of 2 from weakening the hit.
    ASSERT_TRUE(runUntil(boss, S::WaitByBoss));
    EXPECT_EQ(life(boss), 1);
    EXPECT_EQ(pushes, 5);
    EXPECT_EQ(screen->state(), FightUIState::BlackMaskText);
    ASSERT_TRUE(rest());
    EXPECT_TRUE(roomsEmpty());
    EXPECT_EQ(boss->state(), S::WaitByBoss);
    EXPECT_FALSE(boss->isOver);

    // The click brings the desk with stage -1, which ends the boss although it still has one
    // layer.
    clickMask();
    ASSERT_TRUE(rest());
    EXPECT_TRUE(boss->isOver);
    EXPECT_EQ(table->getCardObject(SlotName::boss), nullptr);
    // Success is set when no desk is left, so the level was pushed once more after the boss had
    // gone.
    EXPECT_EQ(screen->battleResult, BattleResult::Success);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

TEST_F(BossTest, TheBossNeverUsesALayerByStriking) {
    BossCardObject* boss = addBoss(kGroup, 1);
    ASSERT_TRUE(rest());
    // Two strikes bring the heart down to 0 while the boss keeps its 3 points and 3 layers. A
    // strike must cost it no layer, because a lost layer would start a phase change.
    boss->triggerAtkAction(heart, nullptr, true);
    boss->triggerAtkAction(heart, nullptr, true);
    ASSERT_TRUE(rest());
    EXPECT_EQ(point(heart), 0);
    EXPECT_EQ(life(boss), 3);
    EXPECT_EQ(point(boss), 3);
    EXPECT_EQ(boss->activeData->ignoreCostPointCount, 0);
    // A strike at nothing brings no free use.
    boss->triggerAtkActionBySkill(nullptr, 3, nullptr, true);
    EXPECT_EQ(boss->activeData->ignoreCostPointCount, 0);

    // The preview works on copies of the numbers, so both are refreshed first. The boss's copy has
    // to keep its 3 layers as well.
    heart->refreshPreViewData();
    boss->refreshPreViewData();
    boss->triggerAtkActionByPreview(heart, nullptr, true);
    EXPECT_EQ(boss->previewActiveData->cardLife(), 3);
}

TEST_F(BossTest, ALayerGainedStartsNoPhaseChange) {
    BossCardObject* boss = addBoss(kGroup, 1);
    ASSERT_TRUE(rest());
    boss->activeData->addLife(1);
    run(2);
    EXPECT_EQ(boss->state(), S::Stay);
    // The remembered life follows the gain from 3 to 4, so later losses are measured from the new
    // number.
    EXPECT_EQ(boss->preLife, 4);
}

TEST_F(BossTest, ABossWithoutAGroupNeverChangesPhase) {
    QuillFrameWork::BossData* phase = QuillFrameWork::MainData::Instance().findBossGroup(kGroup)->front();
    // No group list is passed along, so the boss has no phases to change to and group id 0 in its
    // saved data.
    CardObject* plain = table->addCardObject(SlotName::boss, table->copyCardData(*phase->cardData()), true,
                                             CardBirthType::BossBirth, 0);
    auto* boss = dynamic_cast<BossCardObject*>(plain);
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(rest());
    EXPECT_TRUE(boss->bossDataList.empty());
    EXPECT_EQ(boss->currentPhase(), nullptr);
    hit(boss, 3);
    ASSERT_TRUE(rest());
    // The layer is lost as usual, from 3 to 2, but the boss stays in Stay and does not clear the
    // rooms.
    EXPECT_EQ(life(boss), 2);
    EXPECT_EQ(boss->state(), S::Stay);
    EXPECT_EQ(boss->getCacheData().at("bossGroupId").toInt(), 0);
}

TEST_F(BossTest, AStageWithoutARecordKeepsTheCardAndCompletes) {
    BossCardObject* boss = addBoss(kGroup, 1);
    ASSERT_TRUE(rest());
    // Straight to a boss-dealing desk that names stage 9.
    QuillFrameWork::DeskData desk;
    desk.eventType = "DealBoss";
    desk.eventValue2 = 9;
    // Replaces the fixture's level flow for the next push. The desk is held by reference and by
    // the screen, so it must live as long as the table is run here.
    screen->pushMainOrderHook = [this, &desk] {
        screen->deskData_now = &desk;
        screen->setState(FightUIState::DealBoss);
    };
    hit(boss, 3);
    ASSERT_TRUE(runUntil(boss, S::WaitClearByBoss));
    // Empties the rooms directly, loot included, which brings the push that names stage 9.
    clearRooms();
    ASSERT_TRUE(rest());
    EXPECT_EQ(boss->state(), S::Stay);
    // With no record for the stage the boss keeps the card of stage 1 and has no current phase,
    // but the change still ends and the table is free again.
    EXPECT_EQ(boss->cardData->id, 1001);
    EXPECT_EQ(boss->currentPhase(), nullptr);
    EXPECT_EQ(life(boss), 2);
    EXPECT_FALSE(boss->isOver);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

// Rounds that run out while the phase changes must not pull the boss out of
// the change (it would keep the table locked for good).
TEST_F(BossTest, ABossChangingPhaseTakesNoActionAndLetsGoWhenRemoved) {
    BossCardObject* boss = addBoss(kGroup, 1);
    ASSERT_TRUE(rest());
    hit(boss, 3);
    ASSERT_TRUE(runUntil(boss, S::WaitClearByBoss));
    bool chained = false;
    // The callback has to run at once even though the boss does not act; whatever waits on the
    // boss's turn would otherwise stand still.
    boss->triggerActionByPlayerActionOver([&] { chained = true; });
    EXPECT_TRUE(chained);
    boss->tryEnterCardAction();
    EXPECT_EQ(boss->state(), S::WaitClearByBoss);
    // Taken off the table in the middle of the change.
    table->removeCardObject(boss, false, CardDeathType::Normal);
    clearRooms();
    // The removed boss must take its entry with it, because nobody else would remove it and the
    // player could not act again.
    ASSERT_TRUE(rest());
    EXPECT_FALSE(holds(boss->bossActionKey()));
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

TEST_F(BossTest, AResumedBossTakesItsPhaseFromItsCard) {
    const auto* phases = QuillFrameWork::MainData::Instance().findBossGroup(kGroup);
    QuillFrameWork::BossData* third = phases->at(2);
    ValueList list;
    for (QuillFrameWork::BossData* phase : *phases) list.push_back(Value::object(phase));
    // The saved numbers differ from a fresh boss: life 1 instead of 3, and point 4 of 9. The id
    // 1003 is the card of the third phase, and that is what selects it.
    ValueMap cache{{"id", 1003}, {"life", 1}, {"point", 4}, {"maxPoint", 9}, {"defence", 0}, {"slotName", 9}};
    ValueMap extras{{"groupDataList", Value(list)}, {"cacheData", Value(cache)}};
    auto* boss = dynamic_cast<BossCardObject*>(table->addCardObject(
        SlotName::boss, table->copyCardData(*third->cardData()), true, CardBirthType::Normal, 0, &extras));
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(rest());
    EXPECT_EQ(boss->currentPhase(), third);
    EXPECT_EQ(life(boss), 1);
    // The remembered life starts at the restored 1, so coming back with fewer layers is not taken
    // for a layer just lost.
    EXPECT_EQ(boss->preLife, 1);
    EXPECT_EQ(boss->state(), S::Stay);
}

TEST_F(BossTest, LootFallsOntoTheFirstRoomMonsterOrIntoRoomTwo) {
    BossCardObject* boss = addBoss(kGroup, 1);
    ASSERT_TRUE(rest());
    // No monster stands in a room yet, so the loot falls into room2.
    boss->dropLootAction(kStartLoot);
    EXPECT_EQ(table->getCardObject(SlotName::room2)->cardData->id, kStartLoot);
    CardObject* monster = add(SlotName::room3, 100);
    // The monster in room3 is now the target: the loot takes its place and the monster is over.
    boss->dropLootAction(kEndLoot);
    EXPECT_EQ(table->getCardObject(SlotName::room3)->cardData->id, kEndLoot);
    EXPECT_TRUE(monster->isOver);
    size_t cards = table->cardObjectList.size();
    // Neither 0 nor an id without a card may add anything, so the number of cards stays the same.
    boss->dropLootAction(0);
    boss->dropLootAction(4242);
    EXPECT_EQ(table->cardObjectList.size(), cards);
}

} // namespace
} // namespace SkillTest
