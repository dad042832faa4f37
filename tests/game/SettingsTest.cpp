// The settings window on the whole game: volumes heard at once and kept
// across a restart, the language confirmation, the game speed, and deleting
// the progress — also from the pause menu in the middle of a battle, which
// must end the battle before the records it points into are rebuilt.
#include "support/FightTestWorld.h"

#include "data/MainData.h"
#include "data/SaveHandle.h"
#include "host/AppServices.h"
#include "host/Button.h"
#include "host/Dropdown.h"
#include "host/Toggle.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/GameSettings.h"
#include "host/SoundSource.h"
#include "ui/PopupUI.h"
#include "ui/ConfigUI.h"
#include "ui/SystemUI.h"
#include "ui/UIManager.h"

#include <vector>

namespace FlowTest {
namespace {

using QuillFrameWork::ConfigData;
using QuillFrameWork::ConfigUI;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::LanguageType;
using QuillFrameWork::UIManager;

// Drives the settings window by its button ids and reads the outcome from the live settings
// record, which this function hands out by reference. The usual path is to open the window, send
// button events, check the record and the part of the game it affects, then restart and check
// again, so that a surviving value must have come from storage. Some state outlives a single test:
// the language hook, the text scale and the application services are shared, and the tests that
// change them rely on it being put back.
ConfigData& settings() { return QuillFrameWork::MainData::Instance().configData; }

class SettingsTest : public FightTestWorld {
protected:
    void TearDown() override {
        // The language test installs a hook that captures its local vector by reference. It has to
        // be replaced once that test ends, or a later language change would write into a dead
        // object.
        ConfigUI::languageChanger() = [](LanguageType language) { QuillFrameWork::GameSettings::changeLanguage(language); };
        FightTestWorld::TearDown();
    }
    ConfigUI* openSettings() {
        UIManager::Instance().OpenUI(EnumUIType::ConfigUI, {static_cast<int>(QuillFrameWork::UI_pt_ShowType::Right)});
        // Gives the window up to 60 frames to become ready and returns null when it does not, so
        // callers assert on the pointer before use.
        if (runUntil([&] { return session().isWindowReady(EnumUIType::ConfigUI); }, 60) < 0) return nullptr;
        return settingsWindow();
    }
    ConfigUI* settingsWindow() {
        auto* object = UIManager::Instance().getUIObject(EnumUIType::ConfigUI);
        return object ? object->getComponent<ConfigUI>() : nullptr;
    }
    // A missing label counts as not shown. The language test therefore expects the notice to
    // appear before it expects it to be gone.
    bool noticeShown(ConfigUI* window) {
        auto* notice = window->owner().find("UIbox/Text");
        return notice && notice->activeSelf();
    }
    bool popupReady() {
        return runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 60) >= 0;
    }
};

TEST_F(SettingsTest, VolumesStopAtTheEndsAreHeardAtOnceAndKeptAcrossARestart) {
    start();
    ConfigUI* window = openSettings();
    ASSERT_NE(window, nullptr);
    // Both values are set to their ends directly, so the next two events push past them: music
    // stays at 10 and sound at 0.
    settings().musicValue = 10;
    settings().soundValue = 0;
    window->BtnEvent(ConfigUI::MusicUpId);
    window->BtnEvent(ConfigUI::SoundDownId);
    EXPECT_EQ(settings().musicValue, 10);
    EXPECT_EQ(settings().soundValue, 0);
    // Four steps down from 10 give 6, and one step up from 0 gives 1.
    for (int i = 0; i < 4; ++i) window->BtnEvent(ConfigUI::MusicDownId);
    window->BtnEvent(ConfigUI::SoundUpId);
    EXPECT_EQ(settings().musicValue, 6);
    EXPECT_EQ(settings().soundValue, 1);
    float heard = QuillFrameWork::AudioManager::Instance().musicChannel()->volume();
    // Volume 6 of 10 is heard as 0.6. The tolerance of 0.05 is smaller than one step, so 0.5 or
    // 0.7 would fail.
    EXPECT_NEAR(heard, 0.6f, 0.05f) << "the music takes the new volume at once";
    window->BtnEvent(ConfigUI::SpeedUpId);
    window->BtnEvent(ConfigUI::SpeedUpId);
    // Further presses at the top must leave the speed at its maximum instead of wrapping round.
    window->BtnEvent(ConfigUI::SpeedUpId);
    EXPECT_EQ(settings().gameSpeed, ConfigData::maxGameSpeed);
    window->NoBtnEvent();
    session().step(2);
    EXPECT_FALSE(session().isWindowOpen(EnumUIType::ConfigUI));

    // From here on the values must come from what was stored.
    restart();
    EXPECT_EQ(settings().musicValue, 6);
    EXPECT_EQ(settings().soundValue, 1);
    EXPECT_EQ(settings().gameSpeed, ConfigData::maxGameSpeed);
    ASSERT_TRUE(session().enterLevel(1));
    session().step(2);
    EXPECT_FLOAT_EQ(session().host().time().timeScale(), 2.f) << "the battle runs at the chosen speed";
}

// Large text grows the card texts, tags and dialogue at once and in the
// next battle, and leaves the other labels alone.
TEST_F(SettingsTest, LargeTextGrowsTheReadTextsOnlyAndIsKept) {
    start();
    ConfigUI* window = openSettings();
    ASSERT_NE(window, nullptr);
    // These labels belong to no window and live through the restart below, so they show the effect
    // of the shared scale by itself.
    QuillHost::Text readable, plain;
    readable.setReadable(true);
    readable.setFontSize(20.f);
    plain.setFontSize(20.f);
    window->BtnEvent(ConfigUI::TextSizeUpId);
    window->BtnEvent(ConfigUI::TextSizeUpId);
    EXPECT_EQ(settings().textSize, ConfigData::maxTextSize);
    // The largest size scales by 1.25, so the readable label grows from 20 to 25 while the plain
    // one keeps its 20.
    EXPECT_FLOAT_EQ(readable.drawnFontSize(), 25.f);
    EXPECT_FLOAT_EQ(plain.drawnFontSize(), 20.f);
    window->NoBtnEvent();
    session().step(2);

    restart();
    EXPECT_EQ(settings().textSize, ConfigData::maxTextSize);
    // The scale is static and would keep its 1.25 through a restart in the same process. Setting
    // it to 1 makes sure that the value found later was applied from the stored setting.
    QuillHost::Text::setReadingScale(1.f);
    ASSERT_TRUE(session().enterLevel(1));
    session().step(2);
    EXPECT_FLOAT_EQ(QuillHost::Text::readingScale(), 1.25f) << "the battle reads the stored size";
    // Applying size 0 checks the way back to 20 and also leaves the shared scale at normal for the
    // tests that follow.
    settings().textSize = 0;
    QuillFrameWork::GameSettings::applyTextSize();
    EXPECT_FLOAT_EQ(readable.drawnFontSize(), 20.f);
}

TEST_F(SettingsTest, TheLanguageIsAskedForOnCloseAndASecondAnswerRevertsIt) {
    start();
    std::vector<LanguageType> restarts;
    // The hook records the language instead of changing it, so the test can count the requests and
    // go on in the same session.
    ConfigUI::languageChanger() = [&](LanguageType language) { restarts.push_back(language); };
    ConfigUI* window = openSettings();
    ASSERT_NE(window, nullptr);
    LanguageType stored = settings().language;
    ASSERT_EQ(stored, LanguageType::EN);

    window->BtnEvent(ConfigUI::LanguageLeftId);
    EXPECT_TRUE(noticeShown(window));
    window->BtnEvent(ConfigUI::LanguageRightId);
    EXPECT_FALSE(noticeShown(window)) << "switched twice: back to the stored one";
    window->SaveAndClose();
    session().step(2);
    EXPECT_FALSE(session().isWindowOpen(EnumUIType::PopupUI)) << "closing without a change asks nothing";
    EXPECT_FALSE(session().isWindowOpen(EnumUIType::ConfigUI));

    // The first window was closed, so a new pointer is fetched. It stays in use after the second
    // answer, because that answer keeps the window open.
    window = openSettings();
    ASSERT_NE(window, nullptr);
    window->BtnEvent(ConfigUI::LanguageLeftId);
    window->NoBtnEvent();
    ASSERT_TRUE(popupReady());
    // Answer 2 has to undo the pending choice as well as keep the window: the new language is the
    // stored one again and the hook was not called.
    ASSERT_TRUE(session().answerPopup(2));
    session().step(2);
    EXPECT_TRUE(session().isWindowOpen(EnumUIType::ConfigUI)) << "the second answer keeps the window";
    EXPECT_EQ(window->newLang, stored);
    EXPECT_FALSE(noticeShown(window));
    EXPECT_TRUE(restarts.empty());

    window->BtnEvent(ConfigUI::LanguageLeftId);
    window->NoBtnEvent();
    ASSERT_TRUE(popupReady());
    ASSERT_TRUE(session().answerPopup(1));
    // One confirmed answer means one request. One step left from EN is CH, which is the language
    // passed on.
    ASSERT_EQ(restarts.size(), 1u);
    EXPECT_EQ(restarts[0], LanguageType::CH);
}

TEST_F(SettingsTest, ClosingTheDeleteQuestionOrTheCreditsDeletesNothing) {
    start();
    // Level 4 differs from the 1 that a deletion leaves behind, so a wrongly deleted save would
    // show.
    settings().save_level = 4;
    ConfigUI* window = openSettings();
    ASSERT_NE(window, nullptr);
    window->BtnEvent(ConfigUI::DeleteProgressId);
    ASSERT_TRUE(popupReady());
    auto* box = UIManager::Instance().getUIObject(EnumUIType::PopupUI)->getComponent<QuillFrameWork::PopupUI>();
    ASSERT_NE(box->clsBtn, nullptr);
    // The question is closed by its close button and not by an answer, which must count as a
    // refusal.
    box->clsBtn->press();
    session().step(2);
    window->BtnEvent(ConfigUI::CreditsId);
    ASSERT_TRUE(popupReady());
    // The credits use the same kind of popup as the delete question, where answer 1 means delete.
    // Giving answer 1 here shows that no action is left over from the question before.
    ASSERT_TRUE(session().answerPopup(1));
    session().step(2);
    EXPECT_EQ(settings().save_level, 4);
}

TEST_F(SettingsTest, DeletingProgressFromThePauseMenuEndsTheBattleFirstAndLeavesNightOne) {
    start();
    settings().save_level = 3;
    settings().musicValue = 2;
    // The progress is written out first, so the save holds level 3. The 1 read after the restart
    // can then come from the saved deletion and not from a save that never held more.
    QuillFrameWork::SaveHandle::Instance().saveSaver(QuillFrameWork::SaveID::Config);
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    fight()->menuBtn->press();
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::SystemUI); }, 60), 0);
    UIManager::Instance().getUIObject(EnumUIType::SystemUI)->getComponent<QuillFrameWork::SystemUI>()->OnClickBtn2();
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::ConfigUI); }, 60), 0);
    settingsWindow()->BtnEvent(ConfigUI::DeleteProgressId);
    ASSERT_TRUE(popupReady());
    ASSERT_TRUE(session().answerPopup(1));
    // This is checked right after the answer, before the test steps the game on to Education.
    EXPECT_EQ(session().fightUI(), nullptr) << "the battle ended before the records were rebuilt";
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 600), 0);
    session().step(30);
    EXPECT_EQ(settings().save_level, 1);
    EXPECT_EQ(settings().musicValue, 2) << "volumes survive";
    // The pause menu had stopped time, so leaving this way must set it running again.
    EXPECT_FLOAT_EQ(session().host().time().timeScale(), 1.f);

    restart();
    EXPECT_EQ(settings().save_level, 1) << "the deletion was saved";
    // Entering and settling a level once more shows that the rebuilt records can still carry a
    // battle.
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
}

} // namespace
} // namespace FlowTest

namespace FlowTest {
namespace {

TEST_F(SettingsTest, TheScreenListOffersTheDisplaysModesAndAChoiceAsksForItAndIsKeptForTheNextRun) {
    auto& app = QuillHost::AppServices::instance();
    // The display modes are set before the start, so the game finds them when it builds the list.
    // Each holds width, height and refresh rate, which the list shows as "1280x720 60Hz".
    app.setResolutions({{1280, 720, 60}, {1920, 1080, 60}});
    start();
    ConfigUI* window = openSettings();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->resolution_ratio_Dropdown, nullptr);
    EXPECT_EQ(window->resolution_ratio_Dropdown->options(), (std::vector<std::string>{"1280x720 60Hz", "1920x1080 60Hz"}));
    EXPECT_EQ(window->resolution_ratio_Dropdown->value(), 1) << "the current screen is chosen";
    ASSERT_NE(window->isFullScreenToggle, nullptr);
    EXPECT_FALSE(window->isFullScreenToggle->isOn());

    window->isFullScreenToggle->setIsOn(true);
    EXPECT_TRUE(app.hasResolutionRequest());
    EXPECT_TRUE(app.requestedFullScreen());
    EXPECT_EQ(app.requestedResolution().width, 1920) << "the toggle keeps the size";
    // Index 0 is the 1280 mode. The size changes while the full screen choice made before stays in
    // the request.
    window->resolution_ratio_Dropdown->setValue(0);
    EXPECT_EQ(app.requestedResolution().width, 1280);
    EXPECT_TRUE(app.requestedFullScreen()) << "the list keeps the toggle's state";

    // The application takes the new screen; the game records it and asks for it again next time.
    app.clearResolutionRequest();
    // The test plays the application's part here: the request is cleared and the new screen
    // reported, and the steps below let the game notice it. As the old request is gone, the one
    // found after the restart must be new.
    app.setScreenSize(1280, 720);
    app.setFullScreen(true);
    session().step(3);
    restart();
    ASSERT_TRUE(app.hasResolutionRequest());
    EXPECT_EQ(app.requestedResolution().width, 1280);
    EXPECT_EQ(app.requestedResolution().height, 720);
    EXPECT_TRUE(app.requestedFullScreen());
    // The services object is shared by the whole process, so its modes, screen and open request
    // are reset for later tests.
    app.reset();
}

} // namespace
} // namespace FlowTest
