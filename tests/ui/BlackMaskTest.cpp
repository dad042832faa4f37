// The black mask: the fade of its line of text, the way back to the start
// screen for type 1, and a cover that comes off once whoever asks first.
#include "support/UITestWorld.h"

#include "data/TextLib.h"
#include "host/Button.h"
#include "host/Image.h"
#include "host/Text.h"
#include "ui/BlackMask.h"
#include "ui/PopupUIRegistration.h"

#include <algorithm>

namespace QuillTest {
namespace {

using QuillFrameWork::BlackMask;
using QuillFrameWork::EnumUIType;
using QuillFrameWork::ValueList;

class BlackMaskTest : public UITestWorld {
protected:
    // The override replaces the base set-up, so it has to call it itself, and does so before
    // registering windows.
    void SetUp() override {
        UITestWorld::SetUp();
        QuillFrameWork::registerPopupWindows();
        // The start screen is a test window here: its opening is what we see.
        windowTemplate(EnumUIType::StartUI);
    }

    // The two values go to the mask by position, first whether it may be taken off, then the type.
    // One frame is run before the lookup, and the result can be null, which is why callers assert
    // it first.
    BlackMask* open(bool mayTakeOff, int type) {
        manager().OpenUI(EnumUIType::BlackMask, ValueList{mayTakeOff, type});
        step();
        return mask();
    }
    // Looks the mask up afresh on each call, so null means it has closed. Tests use this instead
    // of an earlier pointer once the mask may be gone.
    BlackMask* mask() {
        QuillHost::SceneObject* o = manager().getUIObject(EnumUIType::BlackMask);
        return o ? o->getComponent<BlackMask>() : nullptr;
    }
    // Counts creations, not windows now open, so a start screen opened twice would show as 2.
    static int startScreens() {
        auto& order = TestWindow::createdOrder();
        return static_cast<int>(std::count(order.begin(), order.end(), "StartUI"));
    }
};

// The checks fall at about 0.5, 4.5, 6.0 and 7.2 seconds after opening: text fully in, still
// waiting, text gone, start screen up.
TEST_F(BlackMaskTest, TypeOneFadesTheThanksInWaitsFadesOutAndReturnsToTheStartScreen) {
    BlackMask* m = open(false, BlackMask::ReturnToStartType);
    ASSERT_NE(m, nullptr);
    QuillHost::Text* line = m->text();
    ASSERT_NE(line, nullptr);
    // The expected line is built through the same text lookup the game offers, so rewording entry
    // 33 does not break the test.
    std::string thanks = QuillFrameWork::TextLib::CheckSpecalWord(QuillFrameWork::TextLib::Instance().GetString(33));
    EXPECT_EQ(line->text(), thanks);
    EXPECT_LT(line->alpha(), 0.2f);
    EXPECT_FALSE(m->isShowFinished) << "not to be taken off while it fades in";

    runFor(0.5f);
    EXPECT_FLOAT_EQ(line->alpha(), 1.f);
    EXPECT_TRUE(m->isShowFinished);
    runFor(4.f);
    EXPECT_EQ(mask(), m) << "still up during the wait";
    EXPECT_FLOAT_EQ(line->alpha(), 1.f);

    runFor(1.5f);
    EXPECT_TRUE(m->isTakenOff());
    EXPECT_EQ(line->alpha(), 0.f);
    EXPECT_EQ(startScreens(), 0) << "a second after the fade, not before";
    runFor(1.2f);
    EXPECT_EQ(startScreens(), 1);
    EXPECT_EQ(mask(), nullptr) << "the start screen closes the others";
}

TEST_F(BlackMaskTest, ButtonDuringTheWaitTakesTheMaskOffOnceAndTheTimerDoesNothing) {
    BlackMask* m = open(false, BlackMask::ReturnToStartType);
    ASSERT_NE(m, nullptr);
    m->btn->press();
    EXPECT_FALSE(m->isTakenOff()) << "the fade-in must finish first";
    runFor(1.f);
    m->btn->press();
    // The second press comes with no frame in between and must find the mask already off;
    // otherwise the way back would start twice.
    m->btn->press();
    EXPECT_TRUE(m->isTakenOff());
    EXPECT_FALSE(m->isShowFinished);
    runFor(2.f);
    EXPECT_EQ(startScreens(), 1);
    // About nine seconds have now passed, well beyond the timer, so a late second start screen
    // would have been counted.
    runFor(6.f);
    EXPECT_EQ(startScreens(), 1) << "the 5 s timer found the mask already off";
}

TEST_F(BlackMaskTest, CancelKeySkipsTheWaitInsteadOfDroppingTheWayBack) {
    // The only mask here opened with true as its first value. Cancelling must still lead to the
    // start screen, not just close the mask.
    BlackMask* m = open(true, BlackMask::ReturnToStartType);
    ASSERT_NE(m, nullptr);
    runFor(0.5f);
    press(QuillHost::KeyCode::Escape);
    EXPECT_TRUE(m->isTakenOff());
    runFor(2.f);
    EXPECT_EQ(startScreens(), 1);
}

TEST_F(BlackMaskTest, OtherTypesComeOffAtOnceAndCloseThemselves) {
    // Type 0 has no text phase to wait for: it is already off after the single frame that open()
    // runs, and no start screen may follow.
    BlackMask* m = open(false, 0);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->isTakenOff());
    runFor(0.2f);
    EXPECT_LT(m->cover()->alpha(), 1.f) << "the game shows again as the cover fades";
    runFor(1.5f);
    EXPECT_EQ(mask(), nullptr);
    EXPECT_EQ(startScreens(), 0);
}

} // namespace
} // namespace QuillTest
