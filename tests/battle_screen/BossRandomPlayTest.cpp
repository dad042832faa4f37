// Random legal play on the shipped content: the real card kinds with their
// shipped skills, the dealer, and a three-phase boss of the shipped tables
// walked by a small stand-in for the level flow. Body cards are dropped on
// random cards, the boss is struck now and then; the table must always come
// to rest, and the boss must get through its phases to its end.
#include "support/SkillTestWorld.h"

#include "battle_screen/FightUI.h"

#include "battle/BossCardObject.h"
#include "battle/CardClassRegistration.h"
#include "battle/DealCardObject.h"
#include "data/BossData.h"
#include "data/DeskData.h"
#include "host/PointerEventData.h"

#include <set>

namespace SkillTest {
namespace {

using QuillFrameWork::DeskData;
using QuillFrameWork::Value;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;
using S = CardObjectStatus;

constexpr int kGroup = 3;  // three phases in the shipped boss table

// Runs the same play once for each seed. The level is a list of desks built here, and stages are
// noted in run, so the end of the test can tell whether the boss went through all of them.
class BossRandomPlayTest : public World, public ::testing::WithParamInterface<uint32_t> {
protected:
    void SetUp() override {
        World::SetUp();
        // World::SetUp has already loaded data, so that is dropped before the root is changed and
        // the tables are read again from the shipped resources.
        forgetLoadedData();
        QuillHost::Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
        auto& data = QuillFrameWork::MainData::Instance();
        data.reloadData();
        // The shipped settings leave the language to the first start.
        data.configData.language = QuillFrameWork::LanguageType::CH;
        registerCardClasses(classes);
        registerBossCardClass(classes);
        // Creates cards by class name, so the classes must be registered before the first card is
        // laid.
        table->cardFactory = [this](const std::string& name) { return classes.getActivator<CardObject>(name); };
        // Static lists shared between tests: without this, the play for one seed could depend on
        // the seed before it.
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
        screen->dealCardObject = BaseObject::create<DealCardObject>();
        dealer = screen->dealCardObject.get();
        dealer->fightUI = screen.get();
        dealer->start();
        screen->dealRequest = [this] { dealer->tryDeal(); };
        // The screen's pushes walk the desks built below instead of those of a level.
        screen->pushMainOrderHook = [this] { pushMainOrder(); };
        buildDesks();
    }

    void TearDown() override {
        if (dealer) dealer->stop();
        DealCardObject::currentLoopList.clear();
        DealCardObject::currentEnemyList.clear();
        World::TearDown();
    }

    // The boss enters; each of its phases is a boss-dealing desk followed by
    // an ordinary one; stage -1 at the end.
    void buildDesks() {
        auto desk = [this](const char* type, int value, int value2) {
            DeskData d;
            // Numbered from 1: the list is still empty when the first desk is made, so its number
            // is 0 + 1.
            d.orderId = static_cast<int>(desks.size()) + 1;
            d.eventType = type;
            d.eventValue = value;
            d.eventValue2 = value2;
            desks.push_back(d);
        };
        desk("InitBoss", kGroup, 1);
        // Two desks for each stage make six; with the entry and the ending desk the level has
        // eight.
        for (int stage : {1, 2, 3}) {
            desk("DealBoss", 1, stage);
            desk("Deal", 1, 0);
            // The ordinary desks name their own enemy cards, so they have something to deal.
            desks.back().enemyCardList = {1001, 1011};
        }
        desk("DealBoss", 1, -1);
    }

    void pushMainOrder() {
        // A push after the eighth desk wins the battle, which also ends the loop of random rounds.
        if (next >= desks.size()) {
            screen->deskData_now = nullptr;
            screen->setBattleResult(BattleResult::Success);
            return;
        }
        // The screen keeps this pointer, so the list must not grow once play has begun: a
        // push_back could move the desks in memory.
        const DeskData* desk = &desks[next++];
        screen->deskData_now = desk;
        dealer->clearCardPool();
        int state = FightUI::stateByEventType(desk->eventType);
        screen->setState(state);
        if (state == FightUIState::InitBoss) {
            const auto* phases = QuillFrameWork::MainData::Instance().findBossGroup(desk->eventValue);
            ValueList list;
            QuillFrameWork::BossData* start = nullptr;
            for (QuillFrameWork::BossData* phase : *phases) {
                list.push_back(Value::object(phase));
                if (phase->stage == desk->eventValue2) start = phase;
            }
            ValueMap extras{{"groupDataList", Value(list)}};
            table->addCardObject(SlotName::boss, table->copyCardData(*start->cardData()), true,
                                 CardBirthType::BossBirth, 0, &extras);
            table->timers().after(FightUI::BossEntrySeconds, [this] { screen->PushMainOrder(); });
            // The entry desk deals nothing; the timer set above brings the first boss-dealing
            // desk.
            return;
        }
        // Filled from the current desk, whose pointer was set above, before the dealer draws from
        // it.
        dealer->refreshCardPool();
        dealer->tryDeal();
    }

    void run(int frames) {
        for (int i = 0; i < frames; ++i) {
            table->update(kFrame);
            dealer->update(kFrame);
            // Looked at after each frame, because a phase could begin and end between two rests
            // and be missed there.
            if (auto* boss = dynamic_cast<BossCardObject*>(table->getCardObject(SlotName::boss)))
                if (boss->currentPhase()) stagesSeen.insert(boss->currentPhase()->stage);
        }
    }
    bool rest(int maxFrames = 6000) {
        // Two frames let the last move take effect before the table is asked whether it rests.
        run(2);
        for (int i = 0; i < maxFrames; ++i) {
            if (isResting()) return true;
            run(1);
        }
        return isResting();
    }
    bool isResting() {
        if (!isSettled() || dealer->isDealing()) return false;
        // A deal waits while the boss changes phase; the player plays on.
        auto* boss = dynamic_cast<BossCardObject*>(table->getCardObject(SlotName::boss));
        bool dealWaits = boss && boss->isChangingPhase();
        // Deals still to be made count as unrest, except while the boss changes phase: they cannot
        // go on until the player has cleared the rooms, so waiting for them would never end.
        if (dealer->dealCount() > 0 && !dealWaits) return false;
        // Queued actions and queued work must be gone too, even if no card is in the middle of
        // something.
        if (!table->actQueueObjectList.empty() || !table->queueActionObjectList.empty()) return false;
        for (CardObject* card : table->cardObjectList) {
            int state = card->state();
            if (card->isOver || state == S::Stay || state == S::WaitClearByBoss || state == S::WaitByBoss) continue;
            return false;
        }
        return true;
    }
    // What holds the table, for a failure message.
    std::string describe() {
        std::string text = "lock:";
        for (auto& [key, open] : table->canAddPlayerObject.entries())
            if (!open) text += " " + key;
        text += " | bullets " + std::to_string(table->unitManager->count(UnitGroup::Bullet)) + ", timers " +
                std::to_string(table->timers().pendingCount()) + ", dealer state " +
                std::to_string(dealer->baseState()) + ", deals " + std::to_string(dealer->dealCount()) +
                ", actions " + std::to_string(table->actQueueObjectList.size()) + ", work " +
                std::to_string(table->queueActionObjectList.size()) + ", screen " + std::to_string(screen->state()) +
                " | cards:";
        // Each card is written as slot=id@state, so a card stuck in a state can be picked out of
        // the message.
        for (auto& [slot, card] : table->cardObjects)
            text += " " + std::string(enumName(slot)) + "=" + std::to_string(card->cardData->id) + "@" +
                    std::to_string(card->state());
        return text;
    }
    void drag(CardObject* source, CardObject* target) {
        QuillHost::PointerEventData data;
        // Begin, enter, end, leave: the same order a pointer gives, so the drop finds its target.
        source->CardProtoOnBeginDrag(data);
        target->CardProtoOnPointerEnter(data);
        source->CardProtoOnEndDrag(data);
        target->CardProtoOnPointerLeave(data);
    }
    void layBody() {
        const std::pair<SlotName, int> body[] = {{SlotName::heart, 1},   {SlotName::handL_empty, 21},
                                                 {SlotName::handR_empty, 22}, {SlotName::eyeL, 5001},
                                                 {SlotName::eyeR, 5001}, {SlotName::mouth, 6001}};
        // Fills the empty slots alone. Cards that survived keep their points, and slots emptied by
        // play get a new card for the next round.
        for (auto [slot, id] : body)
            if (!table->getCardObject(slot)) add(slot, id);
        // A heart that fell is put back: this is about the table, not about winning.
        if (screen->battleResult == BattleResult::Fail) screen->battleResult = BattleResult::None;
    }

    QuillFrameWork::DataUtils classes;
    DealCardObject* dealer = nullptr;
    std::vector<DeskData> desks;
    size_t next = 0;
    // The boss's phases, as seen at every frame.
    std::set<int> stagesSeen;
};

TEST_P(BossRandomPlayTest, RandomPlayWithSkillsAndABossAlwaysComesToRest) {
    // Seeded before the first card is laid, so a failing seed plays the same moves again.
    RandomSync::seed(GetParam());
    layBody();
    run(30);
    screen->PushMainOrder();
    ASSERT_TRUE(rest());
    // Gives an index from 0 to n - 1, so n must be greater than zero.
    auto pick = [](int n) { return static_cast<int>(RandomSync::CCRANDOM() % n); };
    // The eyes are laid on the table but are not dragged; they can still be chosen as a target.
    const SlotName bodySlots[] = {SlotName::heart, SlotName::handL_empty, SlotName::handR_empty, SlotName::mouth};
    int round = 0;
    // The loop ends early when the battle is won. The 400 rounds are a limit, so a level that no
    // longer moves fails below instead of running on.
    for (; round < 400 && screen->battleResult != BattleResult::Success; ++round) {
        layBody();
        CardObject* heart = table->getCardObject(SlotName::heart);
        // A heart below 4 points is filled up to its greatest point, so the play rarely stops for
        // a fallen heart.
        if (heart && heart->activeData->cardPoint() < 4) heart->activeData->setPoint(heart->activeData->maxPoint);
        std::vector<CardObject*> cards;
        for (auto& [slot, card] : table->cardObjects)
            if (!card->isOver) cards.push_back(card);
        // Source and target are drawn before it is known whether the boss is struck. Changing the
        // order or number of draws changes the play that belongs to a seed.
        CardObject* source = table->getCardObject(bodySlots[pick(4)]);
        CardObject* target = cards[pick(static_cast<int>(cards.size()))];
        // One round in six, on average, strikes the boss instead of dragging; without a boss or a
        // heart that round makes no move.
        if (pick(6) == 0) {
            if (CardObject* boss = table->getCardObject(SlotName::boss); boss && heart) {
                CardAtkPara* para = heart->newAtkPara();
                para->sourceObject = heart;
                para->targetObject = boss;
                // Exactly the points the boss has left, with defence ignored, so that one strike
                // is meant to use up a layer.
                para->point = boss->activeData->cardPoint();
                para->ignoreDefence = true;
                table->unitManager->createBullet(para);
            }
        } else if (source && target && source != target) {
            drag(source, target);
        }
        // Waits 0 to 29 frames, so the next move often falls into the middle of the last one's
        // effects.
        run(pick(30));
        // Checked after rounds 4, 9, 14 and so on, counted from 0. The rounds between run on
        // without rest, and a failure is still found within five moves.
        if (round % 5 == 4) {
            ASSERT_TRUE(rest()) << "round " << round << ": " << describe();
        }
    }
    ASSERT_TRUE(rest()) << describe();
    // Success comes with the push after the last desk, so all eight desks must have been played.
    EXPECT_EQ(screen->battleResult, BattleResult::Success) << "after " << round << " rounds";
    // The exact set shows that no stage was skipped on the way.
    EXPECT_EQ(stagesSeen, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(table->getCardObject(SlotName::boss), nullptr);
}

// Each seed becomes a test of its own, so a failure names the seed that caused it.
INSTANTIATE_TEST_SUITE_P(Seeds, BossRandomPlayTest, ::testing::Values(20261224u, 7u, 99u, 31337u, 4242u, 123456u));

} // namespace
} // namespace SkillTest
