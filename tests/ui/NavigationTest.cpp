/*
 * Checks how focus moves between the buttons of a window, by keys and by pointer, and how a
 * window's box is placed on screen. A direction key either steps through the button ids or scores
 * the other buttons by position and picks one, depending on a field of the window. Focus,
 * highlight and the entered button have to agree, so several tests read more than one of them
 * after a move. Disabled buttons leave the set that navigation searches and return to it when
 * enabled. The last test covers the anchor and pivot helpers on a bare rectangle without a window.
 */
#include "support/UITestWorld.h"

#include "core/Debuger.h"
#include "host/Button.h"
#include "host/RectTransform.h"
#include "ui/RectTransformExtension.h"

using namespace QuillFrameWork;
using QuillHost::KeyCode;
using QuillHost::Vector2;
using QuillTest::TestWindow;

namespace {

// The window's buttons sit in a 2 x 2 grid: 1 2 over 3 4.
class NavigationTest : public QuillTest::UITestWorld {};

TEST_F(NavigationTest, ByIdStepsWithoutWrappingAndMovesTheHighlight) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    // Zero selects stepping by id; the other tests leave the field alone and get movement by
    // position.
    w->changeType = 0;
    EXPECT_EQ(w->nowBtnID(), 1);
    EXPECT_EQ(w->highlighted(), (std::vector<int>{1}));
    struct Case {
        KeyCode key;
        int focus;
    };
    // The rows form one path, each starting where the last one ended. Up and Left subtract one,
    // Down and Right add one, and the ends hold: 1, 1, 2, 3, 4, 4, 3.
    const Case cases[] = {{KeyCode::UpArrow, 1},   {KeyCode::LeftArrow, 1},  {KeyCode::DownArrow, 2},
                          {KeyCode::RightArrow, 3}, {KeyCode::DownArrow, 4}, {KeyCode::DownArrow, 4},
                          {KeyCode::UpArrow, 3}};
    for (auto& c : cases) {
        move(c.key);
        EXPECT_EQ(w->nowBtnID(), c.focus);
        EXPECT_EQ(w->highlighted(), (std::vector<int>{c.focus}));
    }
    press(KeyCode::Return);
    EXPECT_EQ(w->entered, (std::vector<int>{3}));
}

TEST_F(NavigationTest, ByPositionGoesToTheButtonInThatDirectionOrStays) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    struct Case {
        KeyCode key;
        int focus;
    };
    // Also one continuous path. From 4, Right finds nothing and stays, Left goes to 3, and Up
    // returns to 1, where stepping by id would have given 2.
    const Case cases[] = {{KeyCode::UpArrow, 1},   {KeyCode::LeftArrow, 1}, {KeyCode::RightArrow, 2},
                          {KeyCode::DownArrow, 4}, {KeyCode::RightArrow, 4}, {KeyCode::LeftArrow, 3},
                          {KeyCode::UpArrow, 1}};
    for (auto& c : cases) {
        move(c.key);
        EXPECT_EQ(w->nowBtnID(), c.focus);
    }
    EXPECT_EQ(w->highlighted(), (std::vector<int>{1}));
    // The previous focus is kept after a move: the last one went from 3 to 1.
    EXPECT_EQ(w->oldBtnID, 3);
}

// The score is the squared distance along the direction divided by nine, plus the squared distance
// across it. For Up with {30, 90} that is 8100 / 9 + 900 = 1800. The lower score wins, but 0 means
// the target does not lie in that direction, so it must not be taken as the best. Targets behind
// give 0, and so does an exact diagonal such as {50, 50}.
TEST_F(NavigationTest, DirectionScoreWeighsTheCrossAxisNineTimes) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    struct Case {
        EnumCtrlerType key;
        Vector2 to;
        float score;
    };
    const Case cases[] = {
        {EnumCtrlerType::Up, {0, 300}, 10000.f},   {EnumCtrlerType::Up, {30, 90}, 900.f + 900.f},
        {EnumCtrlerType::Up, {100, 50}, 0.f},      {EnumCtrlerType::Up, {0, -90}, 0.f},
        {EnumCtrlerType::Down, {-30, -90}, 1800.f}, {EnumCtrlerType::Left, {-90, 30}, 1800.f},
        {EnumCtrlerType::Right, {90, 0}, 900.f},   {EnumCtrlerType::Right, {-90, 0}, 0.f},
        {EnumCtrlerType::Right, {50, 50}, 0.f},
    };
    for (auto& c : cases) {
        // The direction is not an argument: the scoring reads it from this field, so it has to be
        // set before each call.
        w->nowGetBtn = c.key;
        EXPECT_FLOAT_EQ(w->CheckBtnCatch({0, 0}, c.to), c.score) << enumText(c.key) << " " << c.to.x << "," << c.to.y;
    }
    // Straight ahead but farther beats nearer off to the side.
    w->nowGetBtn = EnumCtrlerType::Down;
    // 300 straight down scores 90000 / 9 = 10000, while 150 down and 100 aside scores 2500 + 10000
    // = 12500.
    EXPECT_LT(w->CheckBtnCatch({0, 0}, {0, -300}), w->CheckBtnCatch({0, 0}, {100, -150}));
    LogCapture log;
    // A key that is no direction yields 0, the same as "not that way", and leaves a line in the
    // log.
    w->nowGetBtn = EnumCtrlerType::Yes;
    EXPECT_EQ(w->CheckBtnCatch({0, 0}, {0, 10}), 0.f);
    EXPECT_TRUE(log.contains("Not Find input btn type: Yes"));
}

TEST_F(NavigationTest, NoFirstButtonShowsNothingUntilADirectionFocusesTheFirst) {
    // The 0 opens the window with no button focused. The first direction key then only sets the
    // focus to 1; it does not also step on to another button.
    TestWindow* w = openReady(EnumUIType::PopupUI, 0);
    EXPECT_EQ(w->nowBtnID(), 0);
    EXPECT_TRUE(w->highlighted().empty());
    press(KeyCode::Return); // nothing focused: nothing to enter
    EXPECT_TRUE(w->entered.empty());
    press(KeyCode::DownArrow);
    EXPECT_EQ(w->nowBtnID(), 1);
    EXPECT_EQ(w->highlighted(), (std::vector<int>{1}));
}

TEST_F(NavigationTest, ADirectionInAWindowWithoutButtonsClosesIt) {
    windowTemplate(EnumUIType::PopupUI, 0, "ui/EmptyWindow.json");
    manager().OpenUI(EnumUIType::PopupUI);
    // Waits out the 0.3 second grace, or the key would be ignored. The assertion after it proves
    // the window was still open, so the key is what closes it.
    runFor(0.35f);
    ASSERT_NE(window(EnumUIType::PopupUI), nullptr);
    press(KeyCode::UpArrow);
    EXPECT_EQ(manager().getUIObject(EnumUIType::PopupUI), nullptr);
}

TEST_F(NavigationTest, DisabledButtonsAreSkippedAndCanComeBack) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    // Disabling moves the button from one dictionary to the other and drops its position, which
    // keeps it out of the search by position.
    w->DisActiveBtn(2);
    EXPECT_FALSE(w->disBtnDic.at(2)->interactable());
    EXPECT_EQ(w->rectPtDic.count(2), 0u);
    // Button 4 lies diagonally from 1 and is reached by Right only because 2 is no longer a
    // candidate.
    move(KeyCode::RightArrow); // 2 is off: the next one to the right is 4
    EXPECT_EQ(w->nowBtnID(), 4);

    LogCapture log;
    w->DisActiveBtn(2); // already off: nothing
    // An id in neither dictionary is logged and otherwise ignored, whereas disabling 2 a second
    // time is not reported at all.
    w->ActiveBtn(9);
    EXPECT_EQ(log.count("_btnId cant find:9"), 1);
    EXPECT_EQ(log.count("_btnId cant find:2"), 0);

    w->ActiveBtn(2);
    EXPECT_TRUE(w->btnDic.at(2)->interactable());
    // From 4, Up finds 2 again, which shows that its position came back along with the button.
    move(KeyCode::UpArrow);
    EXPECT_EQ(w->nowBtnID(), 2);
}

TEST_F(NavigationTest, HoveringAButtonFocusesItButNotWhenItIsDisabled) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    // Takes the centre from the live button object, so the test does not depend on the coordinates
    // in the template.
    auto centreOf = [&](int id) { return w->owner().find("box/btn" + std::to_string(id))->position().xy(); };
    backend.movePointer(centreOf(4));
    step();
    EXPECT_EQ(w->nowBtnID(), 4);
    EXPECT_EQ(w->highlighted(), (std::vector<int>{4}));
    w->DisActiveBtn(3);
    backend.movePointer(centreOf(3));
    // The pointer is now over the disabled button 3, and the focus stays on 4 instead of following
    // it or being cleared.
    step();
    EXPECT_EQ(w->nowBtnID(), 4);
}

TEST_F(NavigationTest, TheBoxIsPlacedByItsShowType) {
    TestWindow* w = openReady(EnumUIType::PopupUI);
    QuillHost::RectTransform& box = *w->UIbox->rectTransform();
    EXPECT_EQ(box.pivot(), (Vector2{0.f, 0.5f})); // the template asks for Left
    EXPECT_EQ(box.anchorMin(), (Vector2{0.f, 0.5f}));
    EXPECT_EQ(box.anchoredPosition(), (Vector2{150.f, 0.f}));
    struct Case {
        UI_pt_ShowType type;
        Vector2 point;
        Vector2 offset;
    };
    // Pivot and both anchors share one point, so the offset is measured from that edge or from the
    // middle. Left uses +150 and Right -150, both pointing inwards.
    const Case cases[] = {{UI_pt_ShowType::Normal, {0.5f, 0.5f}, {0.f, 0.f}},
                          {UI_pt_ShowType::Right, {1.f, 0.5f}, {-150.f, 0.f}}};
    for (auto& c : cases) {
        w->showPosType = c.type;
        w->ResetUIPosition();
        EXPECT_EQ(box.pivot(), c.point);
        EXPECT_EQ(box.anchorMin(), c.point);
        EXPECT_EQ(box.anchorMax(), c.point);
        EXPECT_EQ(box.anchoredPosition(), c.offset);
    }
    // An offset that none of the other types produces, so any repositioning under None would show.
    box.setAnchoredPosition({7.f, 7.f});
    w->showPosType = UI_pt_ShowType::None;
    w->ResetUIPosition();
    EXPECT_EQ(box.anchoredPosition(), (Vector2{7.f, 7.f}));
}

TEST(RectTransformExtensionTest, StretchPresetsSpanTheirAxisAndBottomStretchLeavesAnchors) {
    QuillHost::Host host;
    QuillHost::RectTransform& box = host.createObject("box")->addRectTransform();
    struct Case {
        AnchorPresets preset;
        Vector2 min, max;
    };
    // The order matters: BottomStretch leaves the anchors as they were, so its row expects the
    // values set by StretchAll just before it. Where min and max differ on an axis, the box
    // stretches along it.
    const Case cases[] = {{AnchorPresets::TopLeft, {0, 1}, {0, 1}},
                          {AnchorPresets::BottonCenter, {0.5f, 0}, {0.5f, 0}},
                          {AnchorPresets::VertStretchRight, {1, 0}, {1, 1}},
                          {AnchorPresets::HorStretchMiddle, {0, 0.5f}, {1, 0.5f}},
                          {AnchorPresets::StretchAll, {0, 0}, {1, 1}},
                          {AnchorPresets::BottomStretch, {0, 0}, {1, 1}}}; // unchanged from StretchAll
    for (auto& c : cases) {
        RectTransformExtension::SetAnchor(box, c.preset, 5, -6);
        EXPECT_EQ(box.anchorMin(), c.min) << enumText(c.preset);
        EXPECT_EQ(box.anchorMax(), c.max) << enumText(c.preset);
        // The offset is applied in every row, even for BottomStretch, which changes no anchors.
        EXPECT_EQ(box.anchoredPosition(), (Vector2{5, -6}));
    }
    RectTransformExtension::SetPivot(box, PivotPresets::BottomRight);
    EXPECT_EQ(box.pivot(), (Vector2{1, 0}));
}

} // namespace
