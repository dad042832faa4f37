/*
 * Drives simulated keyboard and pad input through the window manager and checks which control
 * events reach a test window. The windows record the events they receive and the buttons entered,
 * and the tests compare these records after a given number of frames or seconds. A fresh window
 * ignores input for a short grace period, so most tests open theirs ready to listen and only the
 * first one examines the wait. The chosen input device is shared state: a press on the other
 * device changes it and is used up by doing so.
 */
#include "support/UITestWorld.h"

#include "core/Debuger.h"
#include "presentation/GameSettings.h"

using namespace QuillFrameWork;
using QuillHost::GamepadAxis;
using QuillHost::KeyCode;
using QuillTest::TestWindow;
namespace Pad = QuillHost::GamepadButton;

namespace {

class InputTest : public QuillTest::UITestWorld {
protected:
    // Counts one kind of event over the window's whole life, so expected numbers add up through a
    // test and do not restart between steps.
    int count(const TestWindow* w, EnumCtrlerType key) const {
        return static_cast<int>(std::count(w->keys.begin(), w->keys.end(), key));
    }
};

TEST_F(InputTest, ANewWindowIgnoresKeysForPointThreeSecondsOfRealTime) {
    windowTemplate(EnumUIType::PopupUI);
    manager().OpenUI(EnumUIType::PopupUI);
    TestWindow* w = window(EnumUIType::PopupUI);
    host().time().setTimeScale(0.f); // game time stands still; the grace does not
    press(KeyCode::Return);
    runFor(0.2f);
    press(KeyCode::Return);
    EXPECT_TRUE(w->keys.empty());
    EXPECT_EQ(w->realActiveCalls, 0);
    runFor(0.1f);
    EXPECT_EQ(w->realActiveCalls, 1);
    EXPECT_TRUE(w->CtrlerIsActive());
    press(KeyCode::Return);
    EXPECT_EQ(w->entered, (std::vector<int>{1}));
    runFor(1.f);
    EXPECT_EQ(w->realActiveCalls, 1);
}

// The press fires on the first frame and repeats on frames 60 and 120: two events after 60 frames,
// still two after 119, three after 120. The release needs a frame of its own to be noticed, and
// then the new press adds one event in 59 frames.
TEST_F(InputTest, AHeldKeyRepeatsEverySixtyFrames) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    backend.pressKey(KeyCode::Return);
    step(60);
    EXPECT_EQ(count(w, EnumCtrlerType::Yes), 2); // the press and frame 60
    step(59);
    EXPECT_EQ(count(w, EnumCtrlerType::Yes), 2);
    step();
    EXPECT_EQ(count(w, EnumCtrlerType::Yes), 3);
    backend.releaseKey(KeyCode::Return);
    step();
    backend.pressKey(KeyCode::Return); // released: counting starts again
    step(59);
    EXPECT_EQ(count(w, EnumCtrlerType::Yes), 4);
}

TEST_F(InputTest, AHeldStickFiresAtOnceThenAboutEveryPointTwoSeconds) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    // Selects the pad beforehand, since the first input from another device would otherwise only
    // switch.
    GameSettings::setKeyboardOrGamePad(false);
    backend.setPadAxis(GamepadAxis::LeftY, -1.f); // pushed up
    step();
    EXPECT_EQ(count(w, EnumCtrlerType::Up), 1);
    step(11); // 0.2 s has not passed
    EXPECT_EQ(count(w, EnumCtrlerType::Up), 1);
    step(3);
    EXPECT_EQ(count(w, EnumCtrlerType::Up), 2);
    step(60);
    // The second event came 12 to 14 frames after the first. At that pace 60 more frames hold four
    // or five repeats, and 2 + 4 = 6 or 2 + 5 = 7 are both right.
    EXPECT_GE(count(w, EnumCtrlerType::Up), 6);
    EXPECT_LE(count(w, EnumCtrlerType::Up), 7);

    backend.setPadAxis(GamepadAxis::LeftY, 0.f); // let go: the next push fires at once
    step();
    // A push of 0.8 is enough to count as Right. It comes one frame after the stick returned to
    // the middle, so it shows that letting go clears the 0.2 second wait.
    backend.setPadAxis(GamepadAxis::LeftX, 0.8f);
    step();
    EXPECT_EQ(w->keys.back(), EnumCtrlerType::Right);
    // The stick springing back from up to the middle must not be read as a push down.
    EXPECT_EQ(count(w, EnumCtrlerType::Down), 0);
}

TEST_F(InputTest, AQuickSecondPressOfADirectionKeyIsAPressToo) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    struct Case {
        KeyCode key;
        EnumCtrlerType fires;
    };
    const Case cases[] = {{KeyCode::LeftArrow, EnumCtrlerType::Left},
                          {KeyCode::RightArrow, EnumCtrlerType::Right},
                          {KeyCode::UpArrow, EnumCtrlerType::Up},
                          {KeyCode::DownArrow, EnumCtrlerType::Down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        // Two taps two frames apart, far quicker than the 0.2 s repeat.
        press(c.key);
        press(c.key);
        // The window is shared by the four rows, but each direction is counted by itself, so two
        // taps give 2 in every row.
        EXPECT_EQ(count(w, c.fires), 2);
    }
    // A held key still waits for its repeat.
    backend.pressKey(KeyCode::RightArrow);
    step(6);
    // Two from the taps plus one for the new press; six frames are too few for a repeat.
    EXPECT_EQ(count(w, EnumCtrlerType::Right), 3);
    backend.releaseKey(KeyCode::RightArrow);
    step();
}

TEST_F(InputTest, TheFirstPressOnAnotherDeviceOnlySwitches) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    ASSERT_TRUE(GameSettings::isKeyboardOrGamePad());
    EXPECT_FALSE(host().input().cursorLocked());
    // Capturing starts before the first switch so that both messages are caught.
    LogCapture log;

    pressPad(Pad::A); // "Yes" on the pad
    EXPECT_FALSE(GameSettings::isKeyboardOrGamePad());
    EXPECT_TRUE(host().input().cursorLocked());
    EXPECT_TRUE(log.contains("切换为手柄输入"));
    EXPECT_TRUE(w->entered.empty());
    pressPad(Pad::A);
    EXPECT_EQ(w->entered.size(), 1u);

    // J works as "Yes" while the pad stays selected, which raises the count to 2. Return then
    // switches back to the keyboard and is spent on that, so the count stays at 2.
    press(KeyCode::J); // a "Yes" key, but not one that wakes the keyboard
    EXPECT_FALSE(GameSettings::isKeyboardOrGamePad());
    EXPECT_EQ(w->entered.size(), 2u);
    press(KeyCode::Return);
    EXPECT_TRUE(GameSettings::isKeyboardOrGamePad());
    EXPECT_FALSE(host().input().cursorLocked());
    EXPECT_TRUE(log.contains("切换为键盘鼠标输入"));
    EXPECT_EQ(w->entered.size(), 2u);
}

TEST_F(InputTest, OnlyTheTopWindowListens) {
    TestWindow* below = openReady(EnumUIType::StartUI);
    TestWindow* top = openReady(EnumUIType::PopupUI);
    press(KeyCode::Return);
    EXPECT_TRUE(below->keys.empty());
    EXPECT_EQ(top->keys.size(), 1u);
    // The weak reference is taken while the window lives, because top may no longer be used after
    // Escape closes it.
    auto topRef = top->owner().weak();
    press(KeyCode::Escape); // the base closes the window
    EXPECT_TRUE(topRef.expired());
    EXPECT_EQ(manager().getUIObject(EnumUIType::PopupUI), nullptr);
    // Longer than the 0.3 second grace, so that wait cannot be what holds back the next key. The
    // single event expected below also shows that Escape did not fall through to the lower window.
    runFor(0.35f);
    press(KeyCode::Return);
    EXPECT_EQ(below->keys.size(), 1u);
}

} // namespace
