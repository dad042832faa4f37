// Whole levels on the real game: won from the default body by the player's
// drags, lost when the heart dies (and played again), and resumed from the
// snapshot of a marked desk event.
#include "support/FightTestWorld.h"

#include "data/DataBaseManager.h"
#include "data/MainData.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"
#include "core/GameVocabulary.h"
#include "host/SceneObject.h"
#include "ui/PopupUI.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <map>

namespace FlowTest {
namespace {

using QuillFrameWork::EnumUIType;
using QuillFrameWork::LogCapture;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

// Drives complete fights through the game session the way a player would, by drags and popup
// answers, and reads the outcome back from the table, the popup, the config and the saved
// progress. The tests start a session, enter a level, then run frames until a window, a flow state
// or a settled table is reached before they compare anything. The helpers turn a card, a window or
// a snapshot into values that a test can compare.
class FightLevelTest : public FightTestWorld {
protected:
    // The victory box once it takes input, or none.
    QuillFrameWork::PopupUI* victoryBox() {
        // A negative result from runUntil means that the popup was not ready within 600 frames, so
        // callers get null instead of a window that still ignores input.
        if (runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 600) < 0) return nullptr;
        auto* window = QuillFrameWork::UIManager::Instance().getUIObject(EnumUIType::PopupUI);
        return window ? window->getComponent<QuillFrameWork::PopupUI>() : nullptr;
    }
    // The -1 stands for no heart card or one without active data, so a failed lookup cannot pass
    // for an expected count such as 7 or 4.
    int heartPoint() {
        CardObject* heart = at(SlotName::heart);
        return heart && heart->activeData ? heart->activeData->cardPoint() : -1;
    }
    // Null covers a missing handler as well as a level without progress, so a test that reads the
    // snapshot asserts it first.
    QuillFrameWork::BattleProgressData* savedProgress(int level) {
        auto* handler = QuillFrameWork::DataBaseManager::Instance().processDataHandler();
        return handler ? handler->getProgressData(level) : nullptr;
    }
    // The table's cards by slot, as the snapshot sees them.
    static std::map<int, ValueMap> bySlot(const ValueList& cards) {
        // Keying by slot makes two snapshots comparable whatever order their cards are listed in.
        // Entries that are not maps are skipped, and of two cards with the same slotName the later
        // one stays.
        std::map<int, ValueMap> out;
        for (const auto& card : cards)
            if (const ValueMap* map = card.asMap()) out[QuillFrameWork::getInt(*map, "slotName")] = *map;
        return out;
    }
};

TEST_F(FightLevelTest, ALevelIsWonFromTheDefaultBodyByThePlayersDrags) {
    start();
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    // Order 4 is the level's Deal event, which the resume test below finds in the log as id 104.
    // The events before it have passed by the time the table settles.
    EXPECT_EQ(order(), 4);
    EXPECT_EQ(state(), FightUIState::Deal);
    EXPECT_EQ(idAt(SlotName::heart), 1);
    EXPECT_EQ(idAt(SlotName::handL_empty), 21);
    EXPECT_EQ(idAt(SlotName::handR_empty), 22);
    EXPECT_EQ(idAt(SlotName::eyeL), 5001);
    EXPECT_EQ(idAt(SlotName::eyeR), 5001);
    EXPECT_EQ(idAt(SlotName::mouth), 6001);
    ASSERT_EQ(idAt(SlotName::room2), 101) << "the pool deals the middle room first";
    ASSERT_EQ(idAt(SlotName::room1), 101);

    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_TRUE(settle());
    EXPECT_EQ(heartPoint(), 7) << "bare-handed, the monster strikes the heart";
    EXPECT_EQ(at(SlotName::room2), nullptr);
    EXPECT_EQ(order(), 4) << "a room still holds a monster";

    // The second fight takes the heart from 7 to 4, and that 4 comes back in the victory text as
    // "Heart left: 4/10". With both rooms cleared the order moves from 4 to 5.
    ASSERT_TRUE(session().drag(SlotName::handR_empty, SlotName::room1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(heartPoint(), 4);
    EXPECT_EQ(order(), 5) << "the rooms are empty: on to the dialogue";
    EXPECT_TRUE(fight()->isInTalking);

    // The result is checked only after the dialogue has been played through, since emptying the
    // rooms merely leads to the talk.
    ASSERT_TRUE(playThroughTexts());
    EXPECT_EQ(session().battleResult(), BattleResult::Success);
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, 2);
    EXPECT_EQ(savedProgress(1), nullptr) << "a won level keeps no snapshot";

    // The victory screen tells the night and waits for the player.
    QuillFrameWork::PopupUI* victory = victoryBox();
    ASSERT_NE(victory, nullptr);
    EXPECT_EQ(victory->title, "Night One · Dawn");
    EXPECT_EQ(victory->context, "Overcome: 2 worries\nHeart left: 4/10\n\n<color=#5B4A3A>The rain has stopped.</color>");
    EXPECT_EQ(victory->btnCount, 2);
    session().step(120);
    EXPECT_EQ(session().flowState(), GameStartStatus::Battle) << "the screen waits";
    // The second button leaves for the start screen. The first one, used in the next test, goes on
    // to the following level where there is one.
    ASSERT_TRUE(session().answerPopup(2));
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 120), 0);
    session().step();
    EXPECT_EQ(session().fightUI(), nullptr) << "the battle screen is closed";
}

TEST_F(FightLevelTest, TheVictoryScreenLeadsIntoTheNextNightOnlyWhereThereIsOne) {
    struct Case {
        int level;
        int buttons;
        int nextLevel;  // after the first button; 0: the start screen
    };
    for (Case c : {Case{1, 2, 2}, Case{6, 1, 0}, Case{102, 1, 0}}) {
        // The level under test holds nothing beyond the body, so it is won without a drag. Level 2
        // deals card 101, which later shows that its table was really set up. For level 1 the box
        // has two buttons and the first leads to level 2; levels 6 and 102 have one button, which
        // leads to the start screen.
        levels({{c.level, withBody({})}, {2, withBody({{"Deal", 1, 0, 0, "101"}})}});
        start();
        QuillFrameWork::MainData::Instance().configData.save_level = 6;
        ASSERT_TRUE(session().enterLevel(c.level));
        QuillFrameWork::PopupUI* victory = victoryBox();
        ASSERT_NE(victory, nullptr) << c.level;
        EXPECT_EQ(victory->btnCount, c.buttons) << c.level;
        // Calling rfind with position 0 can match only at the very start, so this tests how the
        // text begins.
        EXPECT_EQ(victory->context.rfind("A quiet night.", 0), 0u) << "nothing was overcome: " << victory->context;
        ASSERT_TRUE(session().answerPopup(1));
        if (c.nextLevel == 0) {
            ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 120), 0);
            continue;
        }
        // The order of the conditions matters: fight() guards the pointer while the screens
        // change, and settle() is reached only once the wanted level is in place.
        ASSERT_GE(runUntil([&] { return fight() && fight()->nowLevelID == c.nextLevel && settle(); }, 600), 0);
        EXPECT_EQ(fight()->battleResult, BattleResult::None);
        EXPECT_EQ(idAt(SlotName::room2), 101) << "the next night starts afresh";
    }
}

TEST_F(FightLevelTest, TheHeartDyingLosesAndTheQuestionOffersTheLevelAgain) {
    start();
    ASSERT_TRUE(session().enterLevel(2));
    ASSERT_TRUE(settle());
    // The test relies on card 102 in this room: one bare-handed fight with it is enough to kill
    // the heart.
    ASSERT_EQ(idAt(SlotName::room2), 102);
    // The capture opens before the drag and stays open through the replay, so it holds both the
    // defeat and the later reload message.
    LogCapture log;
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 600), 0);
    EXPECT_EQ(session().battleResult(), BattleResult::Fail);
    EXPECT_TRUE(log.contains("游戏失败"));
    EXPECT_FALSE(log.contains("游戏胜利"));
    EXPECT_EQ(session().flowState(), GameStartStatus::Battle) << "the question waits";
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, 1);

    ASSERT_TRUE(session().answerPopup(1));
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Transform; }, 60), 0);
    // Waiting for the result to return to None tells the replayed battle from the lost one, whose
    // result was Fail. The pointers are tested first because the screen and table may be absent
    // during the change.
    ASSERT_GE(runUntil([&] { return fight() && table() && fight()->battleResult == BattleResult::None && settle(); }, 600), 0);
    EXPECT_TRUE(log.contains("结束弹窗返回消息-重载关卡2"));
    EXPECT_EQ(fight()->nowLevelID, 2);
    EXPECT_EQ(session().battleResult(), BattleResult::None);
    EXPECT_EQ(session().flowState(), GameStartStatus::Battle);
}

TEST_F(FightLevelTest, LeavingAfterADefeatGoesBackToTheStartScreen) {
    start();
    ASSERT_TRUE(session().enterLevel(2));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 600), 0);
    // The count is taken before the answer, so the check below asks for exactly one more showing,
    // however many came before.
    int shown = session().startScreenShown();
    ASSERT_TRUE(session().answerPopup(2));
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 120), 0);
    EXPECT_EQ(session().startScreenShown(), shown + 1);
    session().step(2);
    EXPECT_EQ(session().fightUI(), nullptr);
}

TEST_F(FightLevelTest, ASnapshotResumesTheSameTableAtItsDeskEventWithoutReplayingEarlierOnes) {
    start();
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    auto* saved = savedProgress(1);
    ASSERT_NE(saved, nullptr) << "desk event 4 is marked for saving";
    EXPECT_EQ(saved->order, 4);
    // These are copies taken before the restart, so they can still be compared once the first
    // session is gone.
    std::map<int, ValueMap> before = bySlot(table()->getCacheData());
    EXPECT_EQ(bySlot(saved->progressCacheList).size(), before.size());
    session().step(5); // the module store writes the snapshot in the next frames

    restart();
    LogCapture log;
    // Passing false resumes from the saved progress, while true, as in the last test, discards it.
    // The order is checked without settling first, so the level has to be at event 4 as soon as it
    // is entered.
    ASSERT_TRUE(session().enterLevel(1, false));
    EXPECT_EQ(order(), 4);
    EXPECT_EQ(state(), FightUIState::Deal);
    std::map<int, ValueMap> after = bySlot(table()->getCacheData());
    ASSERT_EQ(after.size(), before.size());
    for (auto& [slot, card] : before) {
        // This must stop the test before the lookups below, because after[slot] on an absent slot
        // would insert an empty map and compare against that.
        ASSERT_TRUE(after.count(slot)) << "slot " << slot;
        for (const char* key : {"id", "point", "maxPoint", "life", "defence", "level"})
            EXPECT_EQ(QuillFrameWork::getInt(after[slot], key), QuillFrameWork::getInt(card, key))
                << key << " of slot " << slot;
    }
    EXPECT_TRUE(log.contains("主流程推进！Id：104___eventType:Deal"));
    // The colon in these texts is the full-width one of the log message. With an ASCII colon
    // nothing would match, and these negative checks would pass whatever was replayed.
    for (const char* earlier : {"Id：101_", "Id：102_", "Id：103_"}) EXPECT_FALSE(log.contains(earlier)) << earlier;
}

TEST_F(FightLevelTest, AFreshStartForgetsTheSnapshot) {
    start();
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    // The snapshot has to exist at this point, or the second entry would have nothing to forget.
    ASSERT_NE(savedProgress(1), nullptr);
    ASSERT_TRUE(session().enterLevel(1, true));
    ASSERT_TRUE(settle());
    EXPECT_EQ(order(), 4);
    EXPECT_EQ(idAt(SlotName::room2), 101);
}

} // namespace
} // namespace FlowTest
