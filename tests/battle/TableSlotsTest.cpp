// The table: its lock, its two queues, its keys, its slot topology, its
// default refills and its desks.
#include "support/BattleTestWorld.h"

#include "battle/CardActQueueObject.h"
#include "battle/QueueActionObject.h"
#include "data/DeskData.h"
#include "core/Debuger.h"

#include <limits>

namespace BattleTest {
namespace {

// Drives a running table through the World fixture and checks its rules from the outside: requests
// go in through table and screen calls, and results are read back from slots, queues, events and
// the log. Named keys close the table to player actions; queued drags wait for that lock, while
// exclusive work items run regardless of it. Both queues advance as frames are stepped, whereas
// adding, removing and refilling cards take effect inside the call. Listeners capture locals of
// the test body by reference, so they are valid only while that body runs.
class TableSlotsTest : public World {};

// --- the lock ----------------------------------------------------------------------------

TEST_F(TableSlotsTest, LockIsOpenOnlyWhileNoKeyHoldsIt) {
    struct Step {
        const char* key;
        bool value;
        bool open;
    };
    // The rows run in order on one table, so held keys carry over from row to row. Releasing hurtA
    // in row three leaves the lock shut because CardActionB still holds it. Releasing "x", which
    // was never held, changes nothing. "y" is closed twice and one release opens it: keys are held
    // by name, not counted.
    const Step steps[] = {
        {"hurtA", false, false}, {"CardActionB", false, false}, {"hurtA", true, false},
        {"CardActionB", true, true}, {"x", true, true}, {"y", false, false}, {"y", false, false},
        {"y", true, true},
    };
    for (const Step& s : steps) {
        table->setAddPlayerObject(s.key, s.value);
        EXPECT_EQ(table->canAddPlayerObjectResult(), s.open) << s.key;
        // Every change is mirrored to the panel-rotation lock.
        EXPECT_EQ(screen->isRotateBooObject.result(), s.open) << s.key;
    }
}

TEST_F(TableSlotsTest, AWaitingRoundCountRunsWhenTheLastKeyIsReleased) {
    int counted = 0;
    table->onCardObjectAutoActOverAction.add(this, [&] { ++counted; });
    table->setAddPlayerObject("a", false);
    table->setAddPlayerObject("b", false);
    // With keys held the round count cannot run now, so the call only raises
    // waitToAddPlayerAction.
    table->prepareAddPlayerAction();
    EXPECT_EQ(counted, 0);
    EXPECT_TRUE(table->waitToAddPlayerAction);
    table->removeAddPlayerObjectKey("a");
    EXPECT_EQ(counted, 0);
    // Releasing the last key runs the postponed count inside this very call; no frame is stepped
    // between here and the check.
    table->removeAddPlayerObjectKey("b");
    EXPECT_EQ(counted, 1);
    EXPECT_FALSE(table->waitToAddPlayerAction);
    EXPECT_TRUE(table->canAddPlayerObjectResult());
}

// --- keys --------------------------------------------------------------------------------

TEST_F(TableSlotsTest, KeysCountDownAndStartAgainAfterTheLowest) {
    EXPECT_EQ(table->getKeyCount(), 2147483646);
    EXPECT_EQ(table->getKeyCount(), 2147483645);
    // Forces the counter to the lowest int, where one more decrement would overflow. The next key
    // must be 2147483646 again, the same value a new table hands out first.
    table->keyCount = std::numeric_limits<int>::min();
    EXPECT_EQ(table->getKeyCount(), 2147483646);
}

// Card keys draw on the same counter as getKeyCount, and adding a Monster uses exactly one number.
// If adding a card took a further key along the way, the second name here would shift.
TEST_F(TableSlotsTest, ACardKeyIsItsKindThenCardObjectThenTheNextKey) {
    CardObject* monster = add(SlotName::room1, Monster);
    ASSERT_NE(monster, nullptr);
    EXPECT_EQ(monster->key, "MonsterCardObject2147483646");
    EXPECT_EQ(add(SlotName::room2, Monster)->key, "MonsterCardObject2147483645");
}

// --- topology ------------------------------------------------------------------------------

TEST_F(TableSlotsTest, AttackReachFollowsTheSlotTables) {
    using SN = SlotName;
    struct Case {
        SN aimed;
        CardAtkType kind;
        std::vector<SN> reach;
    };
    // The reach is compared as an ordered list, so the order within each row matters. An aimed
    // room slot is part of its own reach, but an empty-hand slot is not: a Splash on handR_empty
    // gives heart and handR. The boss and extra rows expect no reach at all.
    const Case cases[] = {
        {SN::handL_empty, CardAtkType::Aoe, {SN::heart, SN::handL, SN::handR}},
        {SN::handR_empty, CardAtkType::Splash, {SN::heart, SN::handR}},
        {SN::handL_empty, CardAtkType::Puncture, {SN::handL}},
        {SN::room3, CardAtkType::Puncture, {SN::room3, SN::room31, SN::boss}},
        {SN::room1, CardAtkType::Splash, {SN::room1, SN::room2}},
        {SN::room2, CardAtkType::Splash, {SN::room1, SN::room2, SN::room3}},
        {SN::room21, CardAtkType::Aoe, {SN::room11, SN::room21, SN::room31}},
        {SN::room11, CardAtkType::Puncture, {SN::room11, SN::boss}},
        {SN::boss, CardAtkType::Aoe, {}},
        {SN::extra, CardAtkType::Splash, {}},
    };
    for (const Case& c : cases) {
        CardSlotObject* slot = screen->getSlotObject(c.aimed);
        ASSERT_NE(slot, nullptr);
        // Each attack kind has its own list on the slot: Aoe reads the round list, Splash the
        // splash list, and the remaining kind in the cases, Puncture, falls through to the last
        // one.
        const auto& list = c.kind == CardAtkType::Aoe      ? slot->roundSlotObjectList
                           : c.kind == CardAtkType::Splash ? slot->splashSlotObjectList
                                                           : slot->punctureSlotObjectList;
        std::vector<SN> names;
        for (auto* s : list) names.push_back(s->slotName);
        EXPECT_EQ(names, c.reach) << enumName(c.aimed) << " " << enumName(c.kind);
    }
}

TEST_F(TableSlotsTest, WaitingPlacesFeedTheirFrontPlaces) {
    using SN = SlotName;
    const std::pair<SN, SN> pairs[] = {{SN::room11, SN::room1}, {SN::room21, SN::room2}, {SN::room31, SN::room3}};
    // The link must hold from both ends: the waiting slot points forward to its front slot, and
    // the front slot points back. Front slots have no next slot, so a card's advance ends there.
    for (auto [wait, front] : pairs) {
        EXPECT_EQ(screen->getSlotObject(wait)->nextSlotObject, screen->getSlotObject(front));
        EXPECT_EQ(screen->getSlotObject(front)->preSlotObject, screen->getSlotObject(wait));
        EXPECT_EQ(screen->getSlotObject(front)->nextSlotObject, nullptr);
    }
    EXPECT_EQ(screen->getSlotObject(SN::heart)->nextSlotObject, nullptr);
    // Every SlotName entry except none has a slot object, hence the minus one. A new enum entry
    // without a slot object fails here.
    EXPECT_EQ(screen->slotObjects.size(), QuillFrameWork::enumEntries<SN>().size() - 1);
    EXPECT_EQ(screen->getSlotObject(SN::none), nullptr);
}

// --- adding and removing ---------------------------------------------------------------------

TEST_F(TableSlotsTest, AnEmptiedBodySlotIsRefilledWithItsDefaultCard) {
    using SN = SlotName;
    struct Case {
        SN slot;
        int cardId;
        int refill;  // 0: stays empty
    };
    // Hands, eyes and mouth have a default card; the heart, the rooms, the boss place and a held
    // weapon's place stay empty. Both eyes share default 5001, while the hands differ: 22 for
    // handR_empty, 21 for handL_empty.
    const Case cases[] = {
        {SN::handR_empty, HandR, 22}, {SN::handL_empty, HandL, 21}, {SN::eyeL, Eye, 5001}, {SN::eyeR, Eye, 5001},
        {SN::mouth, Mouth, 6001},     {SN::heart, Heart, 0},        {SN::room1, Monster, 0}, {SN::boss, Monster, 0},
        {SN::handL, Weapon, 0},
    };
    for (const Case& c : cases) {
        CardObject* card = add(c.slot, c.cardId);
        ASSERT_NE(card, nullptr);
        table->removeCardObject(card, true, CardDeathType::Normal);
        // No frame is stepped after the removal, so the refill has to happen inside
        // removeCardObject.
        CardObject* now = table->getCardObject(c.slot);
        if (c.refill == 0) {
            EXPECT_EQ(now, nullptr) << enumName(c.slot);
        } else {
            ASSERT_NE(now, nullptr) << enumName(c.slot);
            EXPECT_EQ(now->cardData->id, c.refill);
            // The refill must be a new object, not the removed card put back.
            EXPECT_NE(now, card);
        }
        // The removed card is still read here, so its memory has to outlast its removal from the
        // table.
        EXPECT_TRUE(card->isOver);
    }
}

TEST_F(TableSlotsTest, OnlyANormalBirthIsAnnouncedAsNormal) {
    int added = 0;
    int normal = 0;
    table->onAddCardObject.add(this, [&](CardObject*) { ++added; });
    table->onAddCardObjectByNormal.add(this, [&](CardObject*) { ++normal; });
    const CardBirthType births[] = {CardBirthType::Normal, CardBirthType::Transform, CardBirthType::BossDrop,
                                    CardBirthType::DropForce, CardBirthType::BossBirth};
    // All five births go into room1, so from the second one on the slot is already taken. The
    // count of 5 shows that add goes through on an occupied slot, unlike the addCardObject call
    // with false in the next test.
    for (CardBirthType birth : births) add(SlotName::room1, Monster, birth);
    EXPECT_EQ(added, 5);
    EXPECT_EQ(normal, 1);
}

TEST_F(TableSlotsTest, AddingIsRefusedWhenTheSlotIsTakenOrTheBattleIsNotRunning) {
    CardObject* first = add(SlotName::room1, Monster);
    const CardData* record = QuillFrameWork::MainData::Instance().findCardData(Monster);
    // With false as third argument an occupied slot refuses the newcomer: the call returns null
    // and the first card stays where it is.
    EXPECT_EQ(table->addCardObject(SlotName::room1, table->copyCardData(*record), false, CardBirthType::Normal, 0),
              nullptr);
    EXPECT_EQ(table->getCardObject(SlotName::room1), first);
    // room2 is empty, so the only reason left for a refusal is that the battle is not running.
    screen->isStart = false;
    EXPECT_EQ(add(SlotName::room2, Monster), nullptr);
}

TEST_F(TableSlotsTest, AKindWithoutAClassIsLoggedAndNotAdded) {
    QuillFrameWork::LogCapture log;
    // CardType::Max has no card class behind it. The call has to return null, and the message must
    // carry the kind's name so that the log shows which one failed.
    CardData odd = makeCard({77, CardType::Max, 1, 1, 1});
    EXPECT_EQ(table->addCardObject(SlotName::room1, table->copyCardData(odd), true, CardBirthType::Normal, 0), nullptr);
    EXPECT_TRUE(log.contains("没有取到对应的cardClassName：cardType = Max"));
}

TEST_F(TableSlotsTest, ATransformationReplacesTheCardOrLogsWhenItCannot) {
    CardObject* old = add(SlotName::eyeL, Eye);
    const CardData* record = QuillFrameWork::MainData::Instance().findCardData(Monster);
    // The last argument becomes the new card's currentLevel, here 2.
    table->changeCardObject(SlotName::eyeL, table->copyCardData(*record), 2);
    CardObject* now = table->getCardObject(SlotName::eyeL);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->birthType, CardBirthType::Transform);
    EXPECT_EQ(now->currentLevel, 2);
    // The replaced card gets its own death type, which tells a transformation apart from a normal
    // death.
    EXPECT_EQ(old->deathType(), CardDeathType::Transform);

    QuillFrameWork::LogCapture log;
    CardData odd = makeCard({78, CardType::Max, 1, 1, 1});
    // A failed transformation still costs the old card: it is gone and the slot ends empty. The
    // default eye 5001 that follows a normal removal from eyeL does not step in here.
    table->changeCardObject(SlotName::eyeL, table->copyCardData(odd), 0);
    EXPECT_TRUE(log.contains("没有添加成功"));
    EXPECT_EQ(table->getCardObject(SlotName::eyeL), nullptr);
}

// --- the player-action queue ---------------------------------------------------------------

TEST_F(TableSlotsTest, TheSameDragQueuesOnceAndAnotherTargetQueuesAgain) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* a = place(SlotName::room1, Monster);
    CardObject* b = place(SlotName::room2, Monster);
    // Closing the lock keeps the entries from starting, so all three requests can be examined side
    // by side.
    table->setAddPlayerObject("hold", false);
    table->addCardActQueue(heart, a);
    // Same source and same target as the entry already queued, so nothing is added. The next call
    // differs in its target and is accepted: three requests, two entries.
    table->addCardActQueue(heart, a);
    table->addCardActQueue(heart, b);
    ASSERT_EQ(table->actQueueObjectList.size(), 2u);
    EXPECT_EQ(table->actQueueObjectList[0]->targetObject, a);
    EXPECT_EQ(table->actQueueObjectList[1]->targetObject, b);
    // Held back while the lock is closed.
    step(20);
    EXPECT_EQ(table->actQueueObjectList[0]->state, CardActQueueObject::State::Prepare);
}

TEST_F(TableSlotsTest, ActionsRunOneAfterTheOtherAndEachIsCounted) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* a = place(SlotName::room1, Monster);
    CardObject* b = place(SlotName::room2, Monster);
    int started = 0;
    int counted = 0;
    // One event fires as an action begins, the other when its round is counted. Two drags must
    // give two of each; a missing count would mean that an action ended without advancing the
    // round.
    table->onCardObjectPrepareAutoAction.add(this, [&] { ++started; });
    table->onCardObjectAutoActOverAction.add(this, [&] { ++counted; });
    drag(heart, a);
    drag(heart, b);
    // Both entries are still queued because no frame has been stepped since the drags.
    EXPECT_EQ(table->actQueueObjectList.size(), 2u);
    ASSERT_TRUE(settle());
    EXPECT_EQ(started, 2);
    EXPECT_EQ(counted, 2);
    // Two strikes of 3 on a heart of 10.
    EXPECT_EQ(heart->activeData->cardPoint(), 4);
    // Each monster used up one of its two layers.
    EXPECT_EQ(a->activeData->cardLife(), 1);
    EXPECT_EQ(b->activeData->cardLife(), 1);
}

TEST_F(TableSlotsTest, ADragWhoseTargetDiedBeforeItsTurnIsDropped) {
    CardObject* heart = place(SlotName::heart, Heart);
    CardObject* target = place(SlotName::room1, Monster);
    // A drag is checked against the lock before it reaches the queue, whereas a direct
    // addCardActQueue call is accepted while the lock is closed and waits there.
    table->setAddPlayerObject("hold", false);
    drag(heart, target);  // refused: the heart cannot be dragged while the table is held
    EXPECT_TRUE(table->actQueueObjectList.empty());
    table->removeAddPlayerObjectKey("hold");
    drag(heart, target);
    ASSERT_EQ(table->actQueueObjectList.size(), 1u);
    // The target leaves before any frame runs, so the entry's turn comes with a target that is
    // already over. The heart keeps its 10 points because no strike is exchanged.
    table->removeCardObject(target, true, CardDeathType::Normal);
    ASSERT_TRUE(settle());
    EXPECT_EQ(heart->activeData->cardPoint(), 10);
    EXPECT_TRUE(table->actQueueObjectList.empty());
}

TEST_F(TableSlotsTest, TheQueueMovesOnWhenItsActingSourceLeavesTheTable) {
    // A plain card stays in its action state until told otherwise.
    CardObject* source = place(SlotName::room2, Npc);
    CardObject* target = place(SlotName::room1, Monster);
    // This entry is a local driven by hand and is not in the table's list, so only the update
    // calls below advance it.
    CardActQueueObject queued(source, target);
    queued.tryEnterAction();
    EXPECT_EQ(source->state(), S::CardAction);
    queued.update(0.f);
    EXPECT_EQ(queued.state, CardActQueueObject::State::Stay);
    table->removeCardObject(source, false, CardDeathType::Normal);
    // Once the source has left, nothing would end its action state. The entry therefore has to
    // finish by itself, or everything queued behind it would wait forever.
    queued.update(0.f);
    EXPECT_EQ(queued.state, CardActQueueObject::State::Over);
}

// --- exclusive work ---------------------------------------------------------------------------

TEST_F(TableSlotsTest, ExclusiveWorkRunsOneItemAtATimeWhateverTheLock) {
    QueueActionObject first;
    QueueActionObject second;
    std::vector<std::string> log;
    first.onStartAction.add(this, [&] { log.push_back("start1"); });
    first.onUpdateAction.add(this, [&](float) { log.push_back("update1"); });
    first.onEndAction.add(this, [&] { log.push_back("end1"); });
    second.onStartAction.add(this, [&] { log.push_back("start2"); });
    table->setAddPlayerObject("hold", false);
    table->addQueueActionObject(&first);
    // Adding the same item again while it is queued has no effect, so the list holds two entries
    // after three calls.
    table->addQueueActionObject(&first);
    table->addQueueActionObject(&second);
    EXPECT_EQ(table->queueActionObjectList.size(), 2u);
    step();
    EXPECT_TRUE(first.inStayState());
    // The first step only started the item; these two steps give the two update1 entries. The
    // second item keeps waiting as long as the first is not stopped.
    step(2);
    EXPECT_TRUE(second.inWaitState());
    // stop raises the end event at once, but the item stays at the head until the next step takes
    // it out.
    first.stop();
    step();  // removes the head
    step();  // starts the next
    EXPECT_EQ(log, (std::vector<std::string>{"start1", "update1", "update1", "end1", "start2"}));
    // The list holds pointers to locals of this test, and the second item is still in it. Without
    // the clear, the table would keep a pointer to a destroyed object.
    table->queueActionObjectList.clear();
}

TEST_F(TableSlotsTest, WorkThatEndsInsideItsOwnStartDoesNotBlockTheQueue) {
    QueueActionObject item;
    item.onStartAction.add(this, [&] { item.stop(); });
    table->addQueueActionObject(&item);
    step();
    // The stop made inside the start handler must survive the rest of the start. If the item were
    // then set to Stay, it would hold the head of the queue for good.
    EXPECT_TRUE(item.inOverState());
    step();
    EXPECT_TRUE(table->queueActionObjectList.empty());
}

TEST_F(TableSlotsTest, QueueActionStateSetting) {
    QueueActionObject item;
    EXPECT_TRUE(item.inWaitState());
    // Start is passed through within the call: the item is already in Stay when setState returns.
    item.setState(QueueActionObject::State::Start);
    EXPECT_EQ(item.state(), QueueActionObject::State::Stay);
    int ends = 0;
    item.onEndAction.add(this, [&] { ++ends; });
    item.stop();
    // A second stop on an item that is already over does not raise the end event again.
    item.stop();
    EXPECT_EQ(ends, 1);
}

// --- desks -----------------------------------------------------------------------------------------

TEST_F(TableSlotsTest, AGapInTheDeskOrderEndsTheLevel) {
    auto& data = QuillFrameWork::MainData::Instance();
    // The vector gets its full size up front, so the addresses collected below stay valid.
    std::vector<QuillFrameWork::DeskData> made(3);
    const int orders[] = {1, 2, 4};
    std::vector<QuillFrameWork::DeskData*> level;
    for (int i = 0; i < 3; ++i) {
        made[i].id = 9000 + i;
        made[i].levelId = 42;
        made[i].orderId = orders[i];
        level.push_back(&made[i]);
    }
    data.deskDatasByLevel[42] = level;
    table->InitDesks(42);
    EXPECT_EQ(table->GetNowDeskEvent(), nullptr);
    EXPECT_EQ(table->GetNewDeskEvent(), &made[0]);
    // Each call moves the order on by one: 1, then 2, then 3. No desk has order 3, so the level
    // ends there even though order 4 exists.
    EXPECT_EQ(table->GetNewDeskEvent(), &made[1]);
    EXPECT_EQ(table->GetNewDeskEvent(), nullptr);
    // The desk behind the gap can still be reached by setting the order directly.
    table->setOrderNow(4);
    EXPECT_EQ(table->GetNowDeskEvent(), &made[2]);
    // MainData is shared between tests and holds pointers into the local vector, so the entry must
    // go before the vector does. Only EXPECT checks stand above, so a failed one still reaches
    // this line.
    data.deskDatasByLevel.erase(42);
}

// --- animation speed ---------------------------------------------------------------------------------

TEST_F(TableSlotsTest, AnimationSpeedIsTheProductOfItsFactors) {
    table->setTweenTimeScale("fast", 2.f);
    table->setTweenTimeScale("slow", 0.25f);
    // 2 times 0.25 gives 0.5. Once "slow" is gone and "base" is set to 1, the product becomes 2
    // times 1.
    EXPECT_FLOAT_EQ(table->currentTweenTimeScale(), 0.5f);
    // Removing waits for the next set.
    table->removeTweenTimeScaleKey("slow");
    EXPECT_FLOAT_EQ(table->currentTweenTimeScale(), 0.5f);
    table->setTweenTimeScale("base", 1.f);
    EXPECT_FLOAT_EQ(table->currentTweenTimeScale(), 2.f);
}

TEST_F(TableSlotsTest, SnapshotHasOneMapPerCard) {
    place(SlotName::heart, Heart);
    CardObject* monster = place(SlotName::room2, Monster);
    monster->tempLootMark = "A";
    monster->tempLootLevel = 2;
    auto maps = table->getCacheData();
    ASSERT_EQ(maps.size(), 2u);
    const auto& m = *maps[1].asMap();
    EXPECT_EQ(QuillFrameWork::getInt(m, "id"), Monster);
    // The slot is stored as a number, 20 for room2, so renumbering SlotName would change what an
    // existing snapshot means.
    EXPECT_EQ(QuillFrameWork::getInt(m, "slotName"), 20);
    EXPECT_EQ(QuillFrameWork::getInt(m, "point"), 3);
    EXPECT_EQ(QuillFrameWork::getInt(m, "life"), 2);
    EXPECT_EQ(QuillFrameWork::getInt(m, "maxPoint"), 3);
    EXPECT_EQ(QuillFrameWork::getInt(m, "tempLootLevel"), 2);
    EXPECT_EQ(QuillFrameWork::getText(m, "tempLootMark"), "A");

    // A card added with it as "cacheData" takes its numbers and loot marks.
    QuillFrameWork::ValueMap extras{{"cacheData", maps[1]}};
    auto restoredMap = *maps[1].asMap();
    // The map is a copy, so the snapshot itself stays as it was. A point of 1 differs from the
    // Monster's usual 3, which shows that the restored card took its value from the cache and not
    // from its record.
    restoredMap["point"] = 1;
    extras["cacheData"] = restoredMap;
    const CardData* record = QuillFrameWork::MainData::Instance().findCardData(Monster);
    CardObject* restored =
        table->addCardObject(SlotName::room3, table->copyCardData(*record), true, CardBirthType::Normal, 0, &extras);
    EXPECT_EQ(restored->activeData->cardPoint(), 1);
    EXPECT_EQ(restored->activeData->cardLife(), 2);
    EXPECT_EQ(restored->tempLootMark, "A");
    EXPECT_EQ(restored->tempLootLevel, 2);
}

} // namespace
} // namespace BattleTest
