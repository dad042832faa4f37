// Whole levels on the real game: won from the default body by the player's
// drags, lost when the heart dies (and played again), and resumed from the
// snapshot of a marked desk event.
#include "support/FightTestWorld.h"

#include "data/DataBaseManager.h"
#include "data/MainData.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"
#include "core/GameVocabulary.h"

#include <algorithm>
#include <map>

namespace FlowTest {
namespace {

using QuillFrameWork::EnumUIType;
using QuillFrameWork::LogCapture;
using QuillFrameWork::ValueList;
using QuillFrameWork::ValueMap;

class FightLevelTest : public FightTestWorld {
protected:
    int heartPoint() {
        CardObject* heart = at(SlotName::heart);
        return heart && heart->activeData ? heart->activeData->cardPoint() : -1;
    }
    QuillFrameWork::BattleProgressData* savedProgress(int level) {
        auto* handler = QuillFrameWork::DataBaseManager::Instance().processDataHandler();
        return handler ? handler->getProgressData(level) : nullptr;
    }
    // The table's cards by slot, as the snapshot sees them.
    static std::map<int, ValueMap> bySlot(const ValueList& cards) {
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

    ASSERT_TRUE(session().drag(SlotName::handR_empty, SlotName::room1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(heartPoint(), 4);
    EXPECT_EQ(order(), 5) << "the rooms are empty: on to the dialogue";
    EXPECT_TRUE(fight()->isInTalking);

    ASSERT_TRUE(playThroughTexts());
    EXPECT_EQ(session().battleResult(), BattleResult::Success);
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 120), 0);
    EXPECT_EQ(session().fightUI(), nullptr) << "the battle screen is closed";
    EXPECT_EQ(QuillFrameWork::MainData::Instance().configData.save_level, 2);
    EXPECT_EQ(savedProgress(1), nullptr) << "a won level keeps no snapshot";
}

TEST_F(FightLevelTest, TheHeartDyingLosesAndTheQuestionOffersTheLevelAgain) {
    start();
    ASSERT_TRUE(session().enterLevel(2));
    ASSERT_TRUE(settle());
    ASSERT_EQ(idAt(SlotName::room2), 102);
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
    std::map<int, ValueMap> before = bySlot(table()->getCacheData());
    EXPECT_EQ(bySlot(saved->progressCacheList).size(), before.size());
    session().step(5); // the module store writes the snapshot in the next frames

    restart();
    LogCapture log;
    ASSERT_TRUE(session().enterLevel(1, false));
    EXPECT_EQ(order(), 4);
    EXPECT_EQ(state(), FightUIState::Deal);
    std::map<int, ValueMap> after = bySlot(table()->getCacheData());
    ASSERT_EQ(after.size(), before.size());
    for (auto& [slot, card] : before) {
        ASSERT_TRUE(after.count(slot)) << "slot " << slot;
        for (const char* key : {"id", "point", "maxPoint", "life", "defence", "level"})
            EXPECT_EQ(QuillFrameWork::getInt(after[slot], key), QuillFrameWork::getInt(card, key))
                << key << " of slot " << slot;
    }
    EXPECT_TRUE(log.contains("主流程推进！Id：104___eventType:Deal"));
    for (const char* earlier : {"Id：101_", "Id：102_", "Id：103_"}) EXPECT_FALSE(log.contains(earlier)) << earlier;
}

TEST_F(FightLevelTest, AFreshStartForgetsTheSnapshot) {
    start();
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    ASSERT_NE(savedProgress(1), nullptr);
    ASSERT_TRUE(session().enterLevel(1, true));
    ASSERT_TRUE(settle());
    EXPECT_EQ(order(), 4);
    EXPECT_EQ(idAt(SlotName::room2), 101);
}

} // namespace
} // namespace FlowTest
