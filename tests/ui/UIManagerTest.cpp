/*
 * Windows are opened and closed through the manager, and TestWindow records their creation order,
 * states and calls. The tests compare that record with the manager's own state: dicOpenUIs holds
 * what is open, and ctrlActiveUIs is a stack whose last entry has the focus. A closed window
 * leaves the dictionary at once, but its object lives until the next step, and the window below
 * regains control only after a delay. The final test checks the template paths and class names of
 * UIPath without a manager.
 */
#include "support/UITestWorld.h"

#include "core/Debuger.h"
#include "host/Resources.h"
#include "support/TempResourceRoot.h"

#include <filesystem>
#include <stdexcept>

using namespace QuillFrameWork;
using QuillTest::TestWindow;

namespace {

class UIManagerTest : public QuillTest::UITestWorld {};

TEST_F(UIManagerTest, AnArrayOpensInReverseAndItsFirstKindEndsOnTop) {
    windowTemplate(EnumUIType::ChoiceLevelUI);
    windowTemplate(EnumUIType::PopupUI);
    manager().OpenUI({EnumUIType::ChoiceLevelUI, EnumUIType::PopupUI});
    // Made inside the call, before any frame.
    EXPECT_EQ(TestWindow::createdOrder(), (std::vector<std::string>{"PopupUI", "ChoiceLevelUI"}));
    EXPECT_EQ(manager().TopCtrlerUI(), window(EnumUIType::ChoiceLevelUI));
    ASSERT_EQ(manager().ctrlActiveUIs.size(), 2u);
    EXPECT_EQ(manager().ctrlActiveUIs[0].get(), window(EnumUIType::PopupUI));
    // Only the window that ends on top is still waiting for control; covering the other one
    // cancelled its wait.
    EXPECT_FALSE(window(EnumUIType::PopupUI)->waitToCtrlerIsActive);
    EXPECT_TRUE(window(EnumUIType::ChoiceLevelUI)->waitToCtrlerIsActive);
    for (auto* w : {window(EnumUIType::PopupUI), window(EnumUIType::ChoiceLevelUI)})
        EXPECT_EQ(w->owner().parent(), canvas);
}

TEST_F(UIManagerTest, OpeningAnOpenKindChangesNothingNotEvenItsParameters) {
    windowTemplate(EnumUIType::SystemUI);
    manager().OpenUI(EnumUIType::SystemUI, {Value(1)});
    TestWindow* first = window(EnumUIType::SystemUI);
    manager().OpenUI(EnumUIType::SystemUI, {Value(2)});
    EXPECT_EQ(window(EnumUIType::SystemUI), first);
    EXPECT_EQ(first->setUICalls, 1);
    ASSERT_EQ(first->params.size(), 1u);
    // The parameters of the second call are dropped, so the window still holds 1 and not 2.
    EXPECT_EQ(first->params[0].toInt(), 1);
    EXPECT_EQ(TestWindow::createdOrder().size(), 1u);
    EXPECT_EQ(manager().ctrlActiveUIs.size(), 1u);
}

TEST_F(UIManagerTest, LifecycleRunsInitialLoadingReadyClosingAndTheManagerForgets) {
    windowTemplate(EnumUIType::ConfigUI);
    manager().OpenUI(EnumUIType::ConfigUI);
    TestWindow* w = window(EnumUIType::ConfigUI);
    ASSERT_NE(w, nullptr);
    // Both states are passed inside OpenUI; Ready needs a frame.
    EXPECT_EQ(w->states, (std::vector<EnumObjectState>{EnumObjectState::Initial, EnumObjectState::Loading}));
    step();
    EXPECT_EQ(w->State(), EnumObjectState::Ready);
    EXPECT_EQ(w->loadDataCalls, 1);
    // More frames must not load the data again.
    step(3);
    EXPECT_EQ(w->loadDataCalls, 1);

    // Taken before closing, because w may not be used once the next step has destroyed the object.
    // Until then its recorded states can still be read.
    auto ref = w->owner().weak();
    manager().CloseUI(EnumUIType::ConfigUI);
    EXPECT_EQ(w->states.back(), EnumObjectState::Closing);
    EXPECT_EQ(manager().getUIObject(EnumUIType::ConfigUI), nullptr);
    EXPECT_TRUE(manager().ctrlActiveUIs.empty());
    step();
    EXPECT_TRUE(ref.expired());
}

TEST_F(UIManagerTest, UnknownKindsAndMissingTemplatesAreHandledQuietly) {
    LogCapture log;
    manager().CloseUI(EnumUIType::PopupUI);
    EXPECT_TRUE(log.contains("dicOpenUIs TryGetValue Failure! _uiType :PopupUI"));
    // The two lookups differ by more than the case of their first letter: GetUIObject throws for a
    // kind that is not open, getUIObject returns null.
    EXPECT_THROW(manager().GetUIObject(EnumUIType::PopupUI), std::out_of_range);
    EXPECT_EQ(manager().getUIObject(EnumUIType::PopupUI), nullptr);

    {
        // A root without the shipped templates: whether an earlier test
        // registered the window's class must not matter.
        TempResourceRoot bare("ui-bare", std::filesystem::path(QUILL_TEST_FIXTURES) / "data" / "good" / "Data", {});
        const std::string shipped = QuillHost::Resources::instance().root();
        QuillHost::Resources::instance().setRoot(bare.path().string());
        manager().OpenUI(EnumUIType::ComeSoonUI); // no template anywhere
        // The resource root is shared by the whole process, so it is put back before the block
        // ends; later tests would otherwise look for their templates in the bare root.
        QuillHost::Resources::instance().setRoot(shipped);
    }
    EXPECT_EQ(manager().getUIObject(EnumUIType::ComeSoonUI), nullptr);
    // A failed open must not leave its request behind, or a later call would find it there.
    EXPECT_TRUE(manager().stackOpenUIs.empty());
    manager().OpenUI(EnumUIType::None);
    EXPECT_TRUE(log.contains("Not Find EnumUIType! type: None"));
    EXPECT_TRUE(manager().dicOpenUIs.empty());
}

TEST_F(UIManagerTest, ClosingTheTopReturnsFocusToTheWindowBelowAfterTheGrace) {
    TestWindow* below = openReady(EnumUIType::StartUI);
    TestWindow* top = openReady(EnumUIType::PopupUI);
    ASSERT_NE(below, nullptr);
    ASSERT_NE(top, nullptr);
    EXPECT_FALSE(below->CtrlerIsActive());
    // The one call dates from when the window first got control; being covered adds none.
    EXPECT_EQ(below->realActiveCalls, 1);

    manager().CloseUI(EnumUIType::PopupUI);
    // The window is told at once that it is on top again, but control comes later: not yet after
    // 0.25 s, and by 0.35 s in total.
    EXPECT_EQ(below->reActiveCalls, 1);
    runFor(0.25f);
    EXPECT_FALSE(below->CtrlerIsActive());
    runFor(0.1f);
    EXPECT_TRUE(below->CtrlerIsActive());
    EXPECT_EQ(below->realActiveCalls, 2);
    EXPECT_EQ(manager().TopCtrlerUI(), below);
}

TEST_F(UIManagerTest, FocusSkipsAWindowThatWasClosedWhileNotOnTop) {
    TestWindow* bottom = openReady(EnumUIType::StartUI);
    TestWindow* middle = openReady(EnumUIType::ChoiceLevelUI);
    openReady(EnumUIType::PopupUI);
    manager().CloseUI(EnumUIType::ChoiceLevelUI); // not on top: stays in the stack
    // Read before the step, which destroys the window behind this pointer.
    EXPECT_EQ(middle->reActiveCalls, 0);
    step(); // and is destroyed
    // The stack still has an entry for the destroyed window under the popup. Closing the popup has
    // to drop that entry too, so the stack goes from three to one and StartUI gets the focus.
    manager().CloseUI(EnumUIType::PopupUI);
    EXPECT_EQ(bottom->reActiveCalls, 1);
    EXPECT_EQ(manager().TopCtrlerUI(), bottom);
    ASSERT_EQ(manager().ctrlActiveUIs.size(), 1u);
    runFor(0.35f);
    EXPECT_TRUE(bottom->CtrlerIsActive());
}

TEST_F(UIManagerTest, CloseAllAndCloseOthersEmptyEverything) {
    openReady(EnumUIType::StartUI);
    openReady(EnumUIType::SystemUI);
    windowTemplate(EnumUIType::BlackMask);
    // Both earlier windows have to leave the dictionary and the focus stack, with only the new
    // window in either.
    manager().OpenUICloseOthers(EnumUIType::BlackMask);
    EXPECT_EQ(manager().dicOpenUIs.size(), 1u);
    ASSERT_EQ(manager().ctrlActiveUIs.size(), 1u);
    EXPECT_EQ(manager().TopCtrlerUI(), window(EnumUIType::BlackMask));
    manager().CloseUIAll();
    EXPECT_TRUE(manager().dicOpenUIs.empty());
    EXPECT_TRUE(manager().ctrlActiveUIs.empty());
    step();
    // Objects leave the canvas with the step, not with the close call.
    EXPECT_EQ(canvas->childCount(), 0);
}

TEST(UIPathTest, EveryKindHasItsTemplateAndClass) {
    // A path cannot be worked out from the name of its kind: StartUI uses a template called
    // StartView, and FightUI lies outside the Finished folder.
    EXPECT_EQ(UIPath::GetUIPath(EnumUIType::StartUI), "Prefabs/UI/Finished/StartView");
    EXPECT_EQ(UIPath::GetUIPath(EnumUIType::FightUI), "Prefabs/UI/FightUI");
    EXPECT_EQ(UIPath::GetUIPath(EnumUIType::LoginFailure_SDK), "Prefabs/UI/Finished/LoginFailure_SDK");
    EXPECT_EQ(UIPath::GetUIPath(EnumUIType::PopupUI_ChoiceCard), "Prefabs/UI/Finished/PopupUI_ChoiceCard");
    EXPECT_EQ(UIPath::GetUIScript(EnumUIType::StartUI), "StartUI");
    EXPECT_EQ(UIPath::GetUIScript(EnumUIType::PopupUI_Debug), "PopupUI_Debug");
    LogCapture log;
    // A value with no named kind gives an empty string and a log line with its number, where None
    // is logged by name.
    EXPECT_EQ(UIPath::GetUIPath(static_cast<EnumUIType>(40)), "");
    EXPECT_EQ(UIPath::GetUIScript(EnumUIType::None), "");
    EXPECT_TRUE(log.contains("Not Find EnumUIType! type: 40"));
    EXPECT_TRUE(log.contains("Not Find EnumUIType! type: None"));
}

} // namespace
