// The front of the game on the shipped resources: the start screen over the
// room, the level choice, the challenge and coming-soon windows, quitting,
// and the way back to the start screen after a battle.
#include "battle_screen/FightUI.h"
#include "data/DataBaseManager.h"
#include "data/MainData.h"
#include "data/TextLib.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "game/GameSession.h"
#include "game/GameStart.h"
#include "game/GameStartServices.h"
#include "game/WindowStartScreen.h"
#include "host/AppServices.h"
#include "host/Button.h"
#include "host/SceneObject.h"
#include "host/Selectable.h"
#include "host/Text.h"
#include "presentation/RoomCtrler.h"
#include "ui/ChoiceLevelUI.h"
#include "host/FadeGroup.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace QuillFrameWork;
using S = GameStartStatus;

class StartScreenTest : public ::testing::Test {
protected:
    void SetUp() override { QuillHost::AppServices::instance().clearQuitRequest(); }
    void TearDown() override {
        session_.reset();
        QuillHost::AppServices::instance().clearQuitRequest();
    }

    void start(int saveLevel = 1) {
        GameSession::Options o;
        o.resources = QUILL_SOURCE_RESOURCES;
        o.language = LanguageType::EN;
        o.beforeStartUp = [] { GameStartServices::setStartScreen(std::make_unique<WindowStartScreen>()); };
        session_ = std::make_unique<GameSession>(o);
        MainData::Instance().configData.save_level = saveLevel;
        ASSERT_TRUE(waitUntil([] { return startUI() && startUI()->baseState() == StartUIStatus::Stay; }, 900))
            << "the start screen did not settle on a sight";
        session_->step(30); // input starts after the grace time
    }

    static StartUI* startUI() { return StartUI::Instance; }
    GameSession& session() { return *session_; }
    RoomCtrler* room() const { return session_->gameStart()->roomCtrler; }

    bool waitUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            session_->step();
        }
        return done();
    }
    // A click on a window's button, as the pointer's click does.
    static bool click(BaseUI* window, int id) {
        if (!window) return false;
        auto it = window->btnDic.find(id);
        auto* b = it == window->btnDic.end() ? nullptr : dynamic_cast<QuillHost::Button*>(it->second);
        if (!b || !b->interactable() || !b->owner().activeInHierarchy()) return false;
        b->press();
        return true;
    }
    template <class T>
    T* windowOf(EnumUIType type) {
        QuillHost::SceneObject* o = UIManager::Instance().getUIObject(type);
        return o ? o->getComponent<T>() : nullptr;
    }
    bool settled() { return waitUntil([] { return startUI()->baseState() == StartUIStatus::Stay; }, 600); }

    std::unique_ptr<GameSession> session_;
};

TEST_F(StartScreenTest, AFreshGameLightsTheRoomAndNightOneIsEnteredThroughTheLevelChoice) {
    start();
    EXPECT_EQ(room()->nowStateId(), 10);
    EXPECT_TRUE(startUI()->btns->activeSelf());
    EXPECT_EQ(startUI()->mainBtnText->text(), TextLib::Instance().GetString(31));

    ASSERT_TRUE(click(startUI(), 1));
    ASSERT_TRUE(waitUntil([&] { return session().isWindowReady(EnumUIType::ChoiceLevelUI); }, 120));
    auto* choice = windowOf<ChoiceLevelUI>(EnumUIType::ChoiceLevelUI);
    ASSERT_NE(choice, nullptr);
    for (int k = 2; k <= 6; ++k) {
        EXPECT_TRUE(choice->disBtnDic.count(k)) << "night " << k << " is locked";
        auto* label = choice->owner().find("UIbox/btn" + std::to_string(k) + "/Text")->getComponent<QuillHost::Text>();
        EXPECT_EQ(label->text(), "L" + std::to_string(k) + "." + TextLib::Instance().GetString(306));
        EXPECT_LT(QuillHost::FadeGroup::alphaAt(label->owner()), 0.5f) << "night " << k << " is greyed";
    }
    EXPECT_FLOAT_EQ(QuillHost::FadeGroup::alphaAt(*choice->owner().find("UIbox/btn1/Text")), 1.f);
    EXPECT_FALSE(click(choice, 2));
    choice->GotoStage(3); // a locked night says so
    EXPECT_TRUE(session().isWindowOpen(EnumUIType::PopupUI));
    UIManager::Instance().CloseUI(EnumUIType::PopupUI);

    ASSERT_TRUE(click(choice, 1));
    EXPECT_EQ(session().flowState(), S::Education) << "the room moves to the desk first";
    ASSERT_TRUE(waitUntil([&] { return session().fightUI() != nullptr; }, 600));
    EXPECT_EQ(session().gameStart()->currentLevel, 1);
    EXPECT_EQ(startUI(), nullptr) << "the battle closes the start screen";
}

TEST_F(StartScreenTest, TheEntriesFormARingAndQuitEndsTheGameOnceTheDoorIsOpen) {
    start();
    startUI()->TurnRoomLeft();
    ASSERT_TRUE(settled());
    EXPECT_EQ(startUI()->currentRoomCellObject->state, 40);
    EXPECT_EQ(room()->nowStateId(), 40);
    startUI()->TurnRoomRight();
    ASSERT_TRUE(settled());
    EXPECT_EQ(startUI()->currentRoomCellObject->state, 10);
    startUI()->TurnRoomLeft();
    ASSERT_TRUE(settled());

    startUI()->MainBtnEvent();
    EXPECT_FALSE(QuillHost::AppServices::instance().quitRequested());
    EXPECT_FALSE(startUI()->btns->activeSelf()) << "no input while the room moves";
    ASSERT_TRUE(waitUntil([] { return QuillHost::AppServices::instance().quitRequested(); }, 600));
    EXPECT_EQ(room()->nowStateId(), 41);
}

TEST_F(StartScreenTest, AfterTheLastNightTheComingSoonWindowShowsAndTheChallengeCanBeEntered) {
    start(6);
    EXPECT_TRUE(session().isWindowOpen(EnumUIType::ComeSoonUI));
    UIManager::Instance().CloseUI(EnumUIType::ComeSoonUI);
    ASSERT_TRUE(settled());
    startUI()->TurnRoomRight();
    ASSERT_TRUE(settled());
    EXPECT_EQ(room()->nowStateId(), 20);
    startUI()->MainBtnEvent();
    ASSERT_TRUE(waitUntil([&] { return session().isWindowReady(EnumUIType::ChallengePopupUI); }, 200));
    EXPECT_EQ(room()->nowStateId(), 21);
    BaseUI* challenge = windowOf<BaseUI>(EnumUIType::ChallengePopupUI);
    ASSERT_TRUE(click(challenge, 1));
    ASSERT_TRUE(waitUntil([&] { return session().fightUI() != nullptr; }, 200));
    EXPECT_EQ(session().gameStart()->currentLevel, 102);
}

TEST_F(StartScreenTest, ContinuingKeepsTheSavedBattleAndTheLevelButtonStartsAfresh) {
    start(2);
    BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler();
    ASSERT_NE(handler, nullptr);
    handler->setCacheData(2, 5, {}, false);
    startUI()->MainBtnEvent();
    ASSERT_TRUE(waitUntil([&] { return session().isWindowReady(EnumUIType::ChoiceLevelUI); }, 120));
    auto* choice = windowOf<ChoiceLevelUI>(EnumUIType::ChoiceLevelUI);
    EXPECT_EQ(choice->savedLevel(), 2);
    EXPECT_TRUE(choice->owner().find("UIbox/middle")->activeSelf());
    EXPECT_EQ(choice->owner().find("UIbox/btn7/Text")->getComponent<QuillHost::Text>()->text(),
              TextLib::Instance().GetString(1002));
    choice->continueStage(choice->savedLevel());
    EXPECT_NE(handler->getProgressData(2), nullptr) << "continuing keeps the snapshot";
    choice->GotoStage(2);
    EXPECT_EQ(handler->getProgressData(2), nullptr) << "the level's own button clears it first";
}

TEST_F(StartScreenTest, AWonNightUnlocksTheNextAndLeavingABattleReturnsToTheStartScreen) {
    start();
    ASSERT_TRUE(session().enterLevel(1));
    session().fightUI()->GameWin();
    ASSERT_TRUE(waitUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 120));
    ASSERT_TRUE(session().answerPopup(2)) << "back to the start screen";
    ASSERT_TRUE(waitUntil([] { return startUI() && startUI()->baseState() == StartUIStatus::Stay; }, 600));
    EXPECT_EQ(MainData::Instance().configData.save_level, 2);
    EXPECT_EQ(room()->nowStateId(), 10);

    ASSERT_TRUE(session().enterLevel(2));
    session().fightUI()->QuitFight(); // the defeat's "leave"
    ASSERT_TRUE(waitUntil([] { return startUI() && startUI()->baseState() == StartUIStatus::Stay; }, 600));
    EXPECT_EQ(session().flowState(), S::Education);
}

} // namespace
