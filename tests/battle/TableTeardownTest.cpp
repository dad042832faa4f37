// Ownership and time: the battle arena, the battle timers, a battle torn
// down while everything is still moving, and a seeded soak of random play
// that must always settle.
#include "support/BattleTestWorld.h"

#include "battle/BattleArena.h"
#include "battle/BattleTimers.h"
#include "battle/QueueActionObject.h"

namespace BattleTest {
namespace {

// Checks who frees what and when: first the arena and the timers on their own, then a whole battle
// that is ended or left to run with many actions overlapping. The arena frees in reverse order of
// creation, and timers run their callbacks from update. The fixture builds one crowded table that
// two tests share, one ending the battle in mid-flight and one letting it come to rest. The last
// test plays seeded random moves and demands that the table settles at regular intervals.
TEST(BattleArenaTest, FreesNewestFirstAndOnlyOnce) {
    std::vector<int> freed;
    struct Tracked {
        std::vector<int>* log;
        int id;
        ~Tracked() { log->push_back(id); }
    };
    {
        BattleArena arena;
        arena.make<Tracked>(&freed, 1);
        arena.adopt(std::make_unique<Tracked>(Tracked{&freed, 2}));
        freed.clear();  // the moved-from temporary above
        // An empty pointer is handed back as null and takes no place in the arena, so the size
        // stays at 2.
        EXPECT_EQ(arena.adopt(std::unique_ptr<Tracked>()), nullptr);
        EXPECT_EQ(arena.size(), 2u);
        arena.clear();
        EXPECT_EQ(freed, (std::vector<int>{2, 1}));
        EXPECT_EQ(arena.size(), 0u);
    }
    // The arena's destructor has run by now as well. The log still holds two entries, so nothing
    // was freed a second time after clear.
    EXPECT_EQ(freed.size(), 2u);
}

TEST(BattleTimersTest, DueCallbacksRunInDueOrderAndCanCancelEachOther) {
    BattleTimers timers;
    std::vector<std::string> log;
    // Declared ahead of the callbacks because "a" captures it by reference; the real id is
    // assigned further down, before the first update.
    BattleTimers::Id late = 0;
    timers.after(0.1f, [&] { log.push_back("b"); });
    // Registered after "b" but due earlier, so it runs first: order follows the due time, not the
    // order of registration.
    timers.after(0.05f, [&] {
        log.push_back("a");
        // The cancelled timer falls due in the same update that is running now, and must still be
        // skipped.
        timers.cancel(late);
        // A callback added during an update waits for the next one, even with no delay. It would
        // otherwise show up in the log after the first update.
        timers.after(0.f, [&] { log.push_back("next"); });
    });
    late = timers.after(0.1f, [&] { log.push_back("cancelled"); });
    timers.after(0.f, [&] { log.push_back("zero"); });
    EXPECT_TRUE(log.empty());  // never inside after()
    timers.update(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"zero", "a", "b"}));
    // An update of zero length is enough to run a callback that is already due.
    timers.update(0.f);
    EXPECT_EQ(log.back(), "next");
    int owned = 0;
    // The last argument is an owner tag; cancelAll with the same address drops the timer before
    // its second is up.
    timers.after(1.f, [&] { ++owned; }, &owned);
    timers.cancelAll(&owned);
    timers.update(2.f);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(timers.pendingCount(), 0);
}

TEST(BattleTimersTest, TwelveFramesMakeOneStep) {
    BattleTimers timers;
    int fired = 0;
    timers.after(0.2f, [&] { ++fired; });
    // Eleven frames reach about 0.183 and must not fire; the twelfth reaches 0.2. Twelve added
    // floats need not sum to exactly 0.2, so a small shortfall may not cost a thirteenth frame.
    for (int i = 0; i < 11; ++i) timers.update(1.f / 60.f);
    EXPECT_EQ(fired, 0);
    timers.update(1.f / 60.f);
    EXPECT_EQ(fired, 1);
}

class TableTeardownTest : public World {
protected:
    // Every body and room place taken, strikes in flight, a death, a heal
    // and a loot choice under way.
    void busyTable() {
        heart = place(SlotName::heart, Heart);
        place(SlotName::handL_empty, HandL);
        place(SlotName::handR_empty, HandR);
        place(SlotName::eyeL, Eye);
        place(SlotName::eyeR, Eye);
        place(SlotName::mouth, Mouth);
        held = place(SlotName::handL, Weapon);
        const SlotName rooms[] = {SlotName::room1, SlotName::room2, SlotName::room3,
                                  SlotName::room11, SlotName::room21, SlotName::room31};
        for (SlotName slot : rooms) monsters.push_back(place(slot, Monster));
        CardObject* drug = place(SlotName::extra, Drug);
        // One point below the full 10, so that the heal started below has something to restore.
        heart->activeData->setPoint(9);
        held->onPreAtkAction.add(this, [](CardAtkPara* p) {
            p->addAttackType(CardAtkType::Aoe);
            p->addAttackType(CardAtkType::Splash);
            p->extraPoint = 1;
        });
        held->triggerAtkAction(monsters[1], nullptr, true);
        monsters[0]->triggerAtkAction(heart, nullptr, true);
        monsters[5]->tryEnterPrepareOver(CardDeathType::Clear);
        drug->triggerCureAction(heart, nullptr);
    }

    CardObject* heart = nullptr;
    CardObject* held = nullptr;
    // Filled in the order of the rooms list: index 0 is room1, 1 is room2 and 5 is room31. The
    // battle owns the cards, so these pointers must not be used once it has ended.
    std::vector<CardObject*> monsters;
};

TEST_F(TableTeardownTest, ABattleEndedMidFlightFreesEverythingCleanly) {
    busyTable();
    step(5);
    // Bullets in flight and pending timers are the point of this test; if none were left after
    // five frames, the teardown below would prove little.
    ASSERT_GT(table->unitManager->count(UnitGroup::Bullet), 0);
    ASSERT_GT(table->timers().pendingCount(), 0);
    int late = 0;
    // The guarded callback is called after the battle is over and must then do nothing, although
    // its holder still has it.
    auto guarded = table->guard([&] { ++late; });
    screen->endBattle();  // the sanitizer build proves nothing is touched after this
    guarded();
    EXPECT_EQ(late, 0);
    // Nothing of the battle is left listening on the screen.
    EXPECT_TRUE(screen->aimProto()->onPointerEnterAction.empty());
    EXPECT_TRUE(screen->aimProto()->onPointerLeaveAction.empty());
    screen.reset();
    EXPECT_EQ(TableSlots::Ins, nullptr);
}

TEST_F(TableTeardownTest, ABusyTableSettles) {
    busyTable();
    EXPECT_TRUE(settle());
    // A strike of 3 alone would take the heart from 9 to 6, so 7 shows that the heal landed too.
    EXPECT_EQ(heart->activeData->cardPoint(), 7);
}

// Random legal play on the fixture kinds: drags, strikes, heals, deaths,
// moves and refills in any order. The table must always come to rest.
TEST_F(TableTeardownTest, RandomPlayAlwaysSettles) {
    // A fixed seed makes a failing round repeatable. Adding or reordering random calls changes the
    // whole sequence of play.
    RandomSync::seed(20261223);
    heart = place(SlotName::heart, Heart);
    place(SlotName::handL_empty, HandL);
    place(SlotName::handR_empty, HandR);
    // The refill below draws an index with pick(8), so that number must match the length of this
    // list.
    const int roomCards[] = {Monster, WeakMonster, SlowMonster, Chest, Drug, Npc, Weapon, ArmouredMonster};
    const SlotName rooms[] = {SlotName::room1, SlotName::room2, SlotName::room3,
                              SlotName::room11, SlotName::room21, SlotName::room31};
    auto pick = [](int n) { return static_cast<int>(RandomSync::CCRANDOM() % n); };
    for (int round = 0; round < 300; ++round) {
        for (SlotName slot : rooms)
            if (!table->getCardObject(slot)) add(slot, roomCards[pick(8)]);
        if (!table->getCardObject(SlotName::heart) || heart->isOver) heart = add(SlotName::heart, Heart);
        // Collected afresh each round, since cards come and go. Both picks may hit the same card,
        // so a card acting on itself is part of the mix.
        std::vector<CardObject*> cards;
        for (auto& [slot, card] : table->cardObjects) cards.push_back(card);
        CardObject* a = cards[pick(static_cast<int>(cards.size()))];
        CardObject* b = cards[pick(static_cast<int>(cards.size()))];
        switch (pick(6)) {
        case 0: drag(heart, a); break;
        case 1: a->triggerAtkAction(b, nullptr, true); break;
        case 2: a->triggerCureAction(b, nullptr); break;
        case 3: a->tryEnterPrepareOver(static_cast<CardDeathType>(pick(3))); break;
        case 4: a->tryMoveToNextSlotObject(); break;
        case 5: playerAction(); break;
        }
        // Between 0 and 19 frames pass, so the next round often begins while earlier actions are
        // still running.
        step(pick(20));
        // Rounds 9, 19, 29 and so on wait for rest, so up to ten rounds of actions pile up before
        // each check.
        if (round % 10 == 9) {
            ASSERT_TRUE(settle(3000)) << "round " << round;
        }
    }
    EXPECT_TRUE(settle(3000));
}

} // namespace
} // namespace BattleTest
