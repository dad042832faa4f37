// The way out of a battle: every cancel-like key and the menu button, in
// each battle state a player reaches, leaves a window that takes input. The
// cancel key opens the pause menu and never closes the battle; the menu
// stops time and leaves the battle through its first button.
#include "support/FightTestWorld.h"

#include "host/Button.h"
#include "host/Host.h"
#include "host/KeyCode.h"
#include "host/null/NullBackend.h"
#include "presentation/GameSettings.h"
#include "ui/BaseUI.h"
#include "ui/SystemUI.h"
#include "ui/UIManager.h"
#include "data/TextLib.h"
#include "host/Text.h"
#include "battle_screen/TableFocus.h"

#include <string>
#include <vector>

namespace FlowTest {
namespace {

using QuillFrameWork::BaseUI;
using QuillFrameWork::EnumObjectState;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::GameSettings;
using QuillFrameWork::UIManager;
using QuillHost::KeyCode;

// Plays a list of cancel inputs against a battle that a test has first brought into a certain
// state. A test sets up its level, drags cards until that state shows, and then hands over to
// pressEveryCancel(), which sends the entries one by one through press() and judges the result
// with aWindowTakesInput(). The helpers act on whatever is on screen, so the state must be reached
// and asserted before they run. They also share the keyboard-or-gamepad mode in GameSettings,
// which press() switches to suit the entry.
struct CancelPress {
    std::string name;
    KeyCode key = KeyCode::None;
    int padButton = -1;
    bool menuButton = false;
};

// The order matters: tests take entry 0 when they need a plain Escape. The list is static, so the
// returned reference stays valid between calls.
const std::vector<CancelPress>& cancelPresses() {
    static const std::vector<CancelPress> list{
        {"Escape", KeyCode::Escape},
        {"Backspace", KeyCode::Backspace},
        {"K", KeyCode::K},
        {"pad No", KeyCode::None, QuillHost::GamepadButton::B},
        {"menu button", KeyCode::None, -1, true},
    };
    return list;
}

class PauseMenuTest : public FightTestWorld {
protected:
    BaseUI* top() { return UIManager::Instance().TopCtrlerUI(); }
    // With no window on top this gives None, so a comparison fails as an ordinary expectation
    // instead of reading through a null pointer.
    EnumUIType topKind() {
        BaseUI* window = top();
        return window ? window->GetUIType() : EnumUIType::None;
    }
    // After the grace time a window is on top, ready and reading its keys.
    bool aWindowTakesInput() {
        // This check moves the game on by 30 steps, so it is no pure query: animations and timers
        // run while it waits.
        session().step(30);
        BaseUI* window = top();
        return window && window->State() == EnumObjectState::Ready && window->UIReady && window->CtrlerIsActive();
    }
    // The menu button is tested first, then the pad, then the key, so an entry that sets several
    // of them uses the first in that order.
    void press(const CancelPress& how) {
        if (how.menuButton) {
            // Without a battle screen the press is skipped and just the step below runs. The
            // victory test needs this, as the battle may already be on its way out.
            if (fight() && fight()->menuBtn) fight()->menuBtn->press();
        } else if (how.padButton >= 0) {
            // The input mode must match the device before the press arrives. The pad button is
            // held through one step, so the game gets a frame in which it is down.
            GameSettings::setKeyboardOrGamePad(false);
            session().backend().pressPad(how.padButton);
            session().step();
            session().backend().releasePad(how.padButton);
        } else {
            GameSettings::setKeyboardOrGamePad(true);
            session().backend().tapKey(how.key);
        }
        session().step();
    }
    // Every press, then (if the menu opened) the same press again to close
    // it; after each a window must take input.
    void pressEveryCancel(const std::string& where) {
        // A failed ASSERT in here leaves this helper alone, not the calling test, which goes on
        // with its next line.
        for (const CancelPress& how : cancelPresses()) {
            SCOPED_TRACE(where + ", " + how.name);
            press(how);
            ASSERT_TRUE(aWindowTakesInput());
            // Where another window kept the top place, there is no menu to close, and the next
            // entry starts from that same window.
            if (topKind() != EnumUIType::SystemUI) continue;
            EXPECT_EQ(session().host().time().timeScale(), 0.f) << "time stands still in the menu";
            // The menu button belongs to the battle screen and opens the menu, so that entry is
            // closed with Escape instead.
            press(how.menuButton ? CancelPress{"Escape", KeyCode::Escape} : how);
            ASSERT_TRUE(aWindowTakesInput());
            EXPECT_NE(topKind(), EnumUIType::SystemUI);
            // Closing must bring back the player's chosen speed, which need not be 1.
            EXPECT_EQ(session().host().time().timeScale(), GameSettings::gameSpeed());
        }
        // The pad entry leaves the gamepad mode on when no menu opened after it, so the keyboard
        // mode is put back for the steps that follow.
        GameSettings::setKeyboardOrGamePad(true);
    }
    void playLevel(std::vector<Desk> desks) {
        // The level table is replaced before start(), so the session comes up with these desks as
        // level 1.
        levels({{1, withBody(std::move(desks))}});
        start();
        ASSERT_TRUE(session().enterLevel(1));
    }
};

TEST_F(PauseMenuTest, WhileDealingTheCancelKeyOpensThePauseMenuAndTheBattleGoesOn) {
    playLevel({{"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    ASSERT_EQ(topKind(), EnumUIType::FightUI);
    press(cancelPresses()[0]);
    ASSERT_TRUE(aWindowTakesInput());
    EXPECT_EQ(topKind(), EnumUIType::SystemUI);
    EXPECT_NE(fight(), nullptr) << "the battle screen stays";
    // The menu is still open from the press above. The first Escape of the list therefore closes
    // it and the loop moves straight on, while the later entries start from the battle screen.
    pressEveryCancel("dealing");
    EXPECT_EQ(session().flowState(), GameStartStatus::Battle);
    EXPECT_NE(fight(), nullptr);
}

TEST_F(PauseMenuTest, InTheDialogueAWindowKeepsTakingInput) {
    // Level 1 of the flow tables ends in a dialogue once its rooms are empty.
    start();
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    // Pressing through the list before the first drag also shows that cards can still be dragged
    // after the menu has come and gone.
    pressEveryCancel("deal");
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(session().drag(SlotName::handR_empty, SlotName::room1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(fight()->isInTalking);
    pressEveryCancel("dialogue");
    // The presses must neither skip nor end the dialogue.
    EXPECT_TRUE(fight()->isInTalking);
}

TEST_F(PauseMenuTest, TheCardChoiceWindowKeepsItsInput) {
    playLevel({{"DealEyeOrMouth", 5002}, {"Deal", 1, 0, 0, "101"}});
    // Waits for the choice window itself, so that the presses land while the choice is still
    // unanswered.
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI_ChoiceCard); }, 120), 0);
    pressEveryCancel("card choice");
    EXPECT_TRUE(session().isWindowOpen(EnumUIType::PopupUI_ChoiceCard));
}

TEST_F(PauseMenuTest, DuringABossPhaseChangeAWindowKeepsTakingInput) {
    // The flow tables' boss group 1 has two phases; its first deals a pencil.
    playLevel({{"InitBoss", 1, 1}, {"DealBoss", 1, 1}});
    ASSERT_TRUE(settle());
    SlotName pencil = SlotName::none;
    // The room the pencil is dealt to is not fixed, so the three rooms are searched for its id,
    // 201.
    for (SlotName room : {SlotName::room1, SlotName::room2, SlotName::room3})
        if (idAt(room) == 201) pencil = room;
    ASSERT_NE(pencil, SlotName::none) << "the first phase deals a pencil";
    ASSERT_TRUE(session().drag(SlotName::handL_empty, pencil));
    ASSERT_TRUE(settle());
    ASSERT_NE(at(SlotName::boss), nullptr);
    // With one point left, a single hit with an empty hand is enough to take the boss's first
    // layer.
    at(SlotName::boss)->activeData->setPoint(1);
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::boss));
    auto changing = [&] {
        CardObject* boss = at(SlotName::boss);
        // The value -1 stands for an empty boss slot, so the condition can be polled in frames
        // without a boss card.
        int s = boss ? boss->state() : -1;
        return s == CardObjectStatus::WaitClearByBoss || s == CardObjectStatus::WaitByBoss ||
               s == CardObjectStatus::TransformByBoss;
    };
    // Polling stops at the first frame with one of the three states, which puts the presses in the
    // middle of the change and not after it.
    ASSERT_GE(runUntil(changing, 600), 0) << "the boss loses its first layer and changes phase";
    pressEveryCancel("boss phase change");
    // The change goes on once the menu is closed: the boss waits for the
    // rooms to be cleared, or stands in its second phase.
    ASSERT_TRUE(settle());
    EXPECT_EQ(topKind(), EnumUIType::FightUI);
    EXPECT_TRUE(idAt(SlotName::boss) == 1002 || at(SlotName::boss)->state() == CardObjectStatus::WaitClearByBoss);
}

TEST_F(PauseMenuTest, AfterDefeatAndVictoryAWindowTakesInput) {
    start();
    ASSERT_TRUE(session().enterLevel(2));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 600), 0);
    pressEveryCancel("defeat");
    EXPECT_EQ(topKind(), EnumUIType::PopupUI) << "the defeat question is not dismissed";

    // Level 1 is entered in the same session, straight from the unanswered defeat question.
    ASSERT_TRUE(session().enterLevel(1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(session().drag(SlotName::handL_empty, SlotName::room2));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(session().drag(SlotName::handR_empty, SlotName::room1));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(playThroughTexts());
    ASSERT_EQ(session().battleResult(), BattleResult::Success);
    // Nothing is checked between these presses, because the battle is already leaving. What counts
    // is that the flow still arrives at Education with no menu left open.
    for (const CancelPress& how : cancelPresses()) press(how);
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 600), 0)
        << "the keys pressed at the victory do not hold the way back";
    EXPECT_FALSE(session().isWindowOpen(EnumUIType::SystemUI));
}

TEST_F(PauseMenuTest, LeavingFromTheMenuEndsTheBattleAndRunsTimeAgain) {
    playLevel({{"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    fight()->menuBtn->press();
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::SystemUI); }, 60), 0);
    auto* menu = UIManager::Instance().getUIObject(EnumUIType::SystemUI)->getComponent<QuillFrameWork::SystemUI>();
    // Game time is turned into whole frames at 60 a second. Adding 0.5 before the cut rounds it:
    // 1.9999 s gives 119.994, then 120.494, then 120, so float noise cannot fail the comparison.
    int gameFramesBefore = static_cast<int>(session().host().time().time() * 60.0 + 0.5);
    session().step(30);
    EXPECT_EQ(static_cast<int>(session().host().time().time() * 60.0 + 0.5), gameFramesBefore) << "time stands still";
    menu->OnClickBtn1();
    ASSERT_GE(runUntil([&] { return session().flowState() == GameStartStatus::Education; }, 600), 0);
    EXPECT_EQ(session().fightUI(), nullptr);
    EXPECT_EQ(session().host().time().timeScale(), GameSettings::gameSpeed());
}

// The menu lists the key bindings; with a card held by keys the cancel key
// puts the card back first and the menu only opens on the next press.
TEST_F(PauseMenuTest, TheMenuListsTheControlsAndACardHeldByKeysIsPutBackFirst) {
    playLevel({{"Deal", 1, 0, 0, "101"}});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(aWindowTakesInput());
    // Down and Return are each held for one step and released for another, so the game sees two
    // separate key presses.
    for (KeyCode key : {KeyCode::DownArrow, KeyCode::Return}) {
        session().backend().pressKey(key);
        session().step();
        session().backend().releaseKey(key);
        session().step();
    }
    ASSERT_NE(fight()->tableFocus(), nullptr);
    ASSERT_NE(fight()->tableFocus()->held(), nullptr) << "Return picks the focused body card up";
    press(cancelPresses()[0]);
    EXPECT_EQ(fight()->tableFocus()->held(), nullptr);
    EXPECT_EQ(topKind(), EnumUIType::FightUI);
    press(cancelPresses()[0]);
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::SystemUI); }, 60), 0);

    auto* menu = UIManager::Instance().getUIObject(EnumUIType::SystemUI)->getComponent<QuillFrameWork::SystemUI>();
    menu->ShowControls();
    ASSERT_GE(runUntil([&] { return session().isWindowReady(EnumUIType::PopupUI); }, 60), 0);
    auto* popup = UIManager::Instance().getUIObject(EnumUIType::PopupUI);
    // The texts of the popup's children are joined, so the check does not depend on which label
    // holds a line. The expected strings come from TextLib and thus follow the current language.
    std::string shown;
    for (auto* text : popup->getComponentsInChildren<QuillHost::Text>()) shown += text->text() + "\n";
    EXPECT_NE(shown.find(QuillFrameWork::TextLib::Instance().GetString(1261)), std::string::npos) << shown;
    EXPECT_NE(shown.find(QuillFrameWork::TextLib::Instance().GetString(1262)), std::string::npos) << shown;
}

} // namespace
} // namespace FlowTest
