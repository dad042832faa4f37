/*
 * Feeds key, mouse and pad events into a NullBackend and checks what Input reports after the host
 * has stepped. Events wait in the backend until a step, so several given before one step belong to
 * the same frame. The tests tell apart three answers: down and up, which last one frame, and held,
 * which lasts until the release. Named buttons and axes are checked on top of these, since they
 * draw on more than one device.
 */
#include "host/AppServices.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/null/NullBackend.h"

#include <gtest/gtest.h>

using namespace QuillHost;

namespace {

class InputTest : public ::testing::Test {
protected:
    InputTest() : host(&backend) {}
    void step() { host.step(NullBackend::kFrame); }
    Input& in() { return host.input(); }

    // Must stay declared before host, whose constructor is given its address: the backend is then
    // built first and destroyed last.
    NullBackend backend;
    Host host;
};

// A repeat must not count as a new press, so down stays false while held stays true. The release
// gives one frame of up, with held already false in that frame.
TEST_F(InputTest, DownOnlyOnTheFirstFrameHeldUntilReleaseAndRepeatsIgnored) {
    backend.pressKey(KeyCode::Return);
    step();
    EXPECT_TRUE(in().getButtonDown("Yes"));
    EXPECT_TRUE(in().getButton("Yes"));
    EXPECT_TRUE(in().getKeyDown(KeyCode::Return));
    for (int i = 0; i < 5; ++i) {
        backend.repeatKey(KeyCode::Return); // the system's auto-repeat
        step();
        EXPECT_FALSE(in().getButtonDown("Yes")) << i;
        EXPECT_TRUE(in().getButton("Yes"));
    }
    backend.releaseKey(KeyCode::Return);
    step();
    EXPECT_TRUE(in().getButtonUp("Yes"));
    EXPECT_FALSE(in().getButton("Yes"));
    step();
    EXPECT_FALSE(in().getButtonUp("Yes"));
}

// Both edges fall into one frame, so down and up are true together while held is already false.
// Code that looks only at held would miss the tap.
TEST_F(InputTest, PressAndReleaseInsideOneFrameStillCountsOnce) {
    backend.tapKey(KeyCode::Escape);
    step();
    EXPECT_TRUE(in().getButtonDown("No"));
    EXPECT_TRUE(in().getButtonUp("No"));
    EXPECT_FALSE(in().getButton("No"));
    step();
    EXPECT_FALSE(in().getButtonDown("No"));
}

// Only the buttons that changed in a frame are cleared at the next one:
// every kind of button's down and up must still last exactly one frame, and
// "any key down" must follow them.
TEST_F(InputTest, DownsAndUpsOfEveryKindOfButtonLastOneFrame) {
    EXPECT_FALSE(in().anyKeyDown());
    backend.pressKey(KeyCode::A);
    backend.pressMouse(0);
    backend.pressPad(0);
    step();
    EXPECT_TRUE(in().anyKeyDown());
    EXPECT_TRUE(in().getKeyDown(KeyCode::A));
    EXPECT_TRUE(in().getMouseButtonDown(0));
    EXPECT_TRUE(in().getGamepadButtonDown(0));
    step();
    EXPECT_FALSE(in().anyKeyDown());
    EXPECT_FALSE(in().getKeyDown(KeyCode::A));
    EXPECT_FALSE(in().getMouseButtonDown(0));
    EXPECT_FALSE(in().getGamepadButtonDown(0));
    EXPECT_TRUE(in().getKey(KeyCode::A) && in().getMouseButton(0));
    // Releases alone are no key down; their ups end with the frame too.
    backend.releaseKey(KeyCode::A);
    backend.releaseMouse(0);
    backend.releasePad(0);
    step();
    EXPECT_FALSE(in().anyKeyDown());
    EXPECT_TRUE(in().getKeyUp(KeyCode::A));
    EXPECT_TRUE(in().getMouseButtonUp(0));
    step();
    EXPECT_FALSE(in().getKeyUp(KeyCode::A));
    EXPECT_FALSE(in().getMouseButtonUp(0));
    EXPECT_FALSE(in().getGamepadButton(0));
}

TEST_F(InputTest, NamedButtonsAndAxesFromKeysAndGamePad) {
    struct Case {
        const char* button;
        int pad;
    };
    for (Case c : {Case{"Yes", GamepadButton::A}, Case{"No", GamepadButton::B}, Case{"Fire3", GamepadButton::X}}) {
        backend.pressPad(c.pad);
        step();
        EXPECT_TRUE(in().getButtonDown(c.button)) << c.button;
        // Released and stepped before the next case, so that a button still held cannot pass for
        // the next one.
        backend.releasePad(c.pad);
        step();
    }
    backend.pressMouse(0);
    step();
    EXPECT_TRUE(in().getButtonDown("MouseL"));
    backend.releaseMouse(0);

    backend.pressKey(KeyCode::UpArrow);
    step();
    EXPECT_EQ(in().getAxisRaw("Vertical"), 1.f);
    float first = in().getAxis("Vertical");
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 1.f); // smoothed: it takes a moment to get there
    // The exact comparison below needs the smoothed value to arrive at 1 and stay there, not
    // merely come near it.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_EQ(in().getAxis("Vertical"), 1.f);
    backend.releaseKey(KeyCode::UpArrow);
    step();
    EXPECT_EQ(in().getAxisRaw("Vertical"), 0.f);

    // Sticks: up is positive, small pushes are dead zone.
    backend.setPadAxis(GamepadAxis::LeftY, -0.8f);
    backend.setPadAxis(GamepadAxis::LeftX, 0.1f);
    // The stick reports up as negative, so -0.8 is read as +0.8 on the vertical axis. The push of
    // 0.1 lies inside the dead zone and reads as exactly 0.
    for (int i = 0; i < 30; ++i) step();
    EXPECT_FLOAT_EQ(in().getAxisRaw("Vertical"), 0.8f);
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 0.f);
    // Names that are not set up give a neutral answer instead of an error.
    EXPECT_EQ(in().getAxis("Unknown"), 0.f);
    EXPECT_FALSE(in().getButton("Unknown"));
}

TEST_F(InputTest, LosingFocusReleasesWhatIsHeld) {
    backend.pressKey(KeyCode::D);
    step();
    EXPECT_EQ(in().getAxisRaw("Horizontal"), 1.f);
    // No release is ever sent for D; losing the focus alone must let go of it, or the key would
    // seem stuck.
    backend.setFocus(false);
    step();
    step();
    EXPECT_FALSE(in().getKey(KeyCode::D));
    EXPECT_FALSE(host.hasFocus());
    EXPECT_FALSE(AppServices::instance().hasFocus());
    // AppServices is shared by the whole process, so the lost focus would otherwise carry over
    // into later tests. The checks above are EXPECTs, which do not leave the test, so this line
    // runs even when one fails.
    AppServices::instance().reset();
}

} // namespace
