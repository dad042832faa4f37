/*
 * Simulated mouse input goes through the UI test world to two receivers: an EventTriggerListener,
 * whose OnClick slot holds one handler, and a ScrollCircle, which confines a dragged knob. The
 * fixture's panel helper puts both targets at known canvas positions, so the coordinates given to
 * the backend land on them. Clicks, presses and releases need a step() before their effect is
 * read.
 */
#include "support/UITestWorld.h"

#include "host/Image.h"
#include "host/PointerEventData.h"
#include "host/RectTransform.h"
#include "ui/EventTriggerListener.h"
#include "ui/ScrollCircle.h"

using namespace QuillFrameWork;
using QuillHost::PointerEventKind;
using QuillHost::SceneObject;
using QuillHost::Vector2;

namespace {

class PointerTest : public QuillTest::UITestWorld {
protected:
    // Both anchors sit at {0, 0}, so the position counts from one fixed corner and a pointer at
    // {300, 300} reaches a panel placed there.
    SceneObject* panel(const char* name, Vector2 at, Vector2 size) {
        SceneObject* o = host().createObject(name, canvas);
        o->addRectTransform().setSize(size);
        o->rectTransform()->setAnchors({0, 0}, {0, 0});
        o->rectTransform()->setAnchoredPosition(at);
        o->addComponent<QuillHost::Image>();
        return o;
    }
};

TEST_F(PointerTest, ASlotKeepsOneHandlerAndHandsBackItsParams) {
    SceneObject* card = panel("card", {300, 300}, {100, 100});
    EventTriggerListener* listener = EventTriggerListener::Get(card);
    EXPECT_EQ(EventTriggerListener::Get(card), listener);
    EXPECT_EQ(listener->GetHandle(EnumTouchEventType::OnClick), nullptr); // made on first use
    EXPECT_FALSE(listener->handlesPointer(PointerEventKind::Click));

    int first = 0, second = 0;
    SceneObject* from = nullptr;
    ValueList got;
    // Both calls name the same slot, so the second handler replaces this one instead of joining
    // it.
    listener->SetEventHandle(EnumTouchEventType::OnClick, [&](SceneObject*, const auto&, const ValueList&) { ++first; });
    listener->SetEventHandle(
        EnumTouchEventType::OnClick,
        [&](SceneObject* o, const QuillHost::PointerEventData&, const ValueList& p) {
            ++second;
            from = o;
            got = p;
        },
        {Value(7)});
    backend.click({300, 300});
    step();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(from, card);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].toInt(), 7);

    listener->RemoveAllHandle();
    EXPECT_FALSE(listener->handlesPointer(PointerEventKind::Click));
    backend.click({300, 300});
    step();
    EXPECT_EQ(second, 1);
}

TEST_F(PointerTest, ScrollCircleHoldsItsContentInsideTheCircleAndRecentres) {
    SceneObject* view = panel("stick", {400, 400}, {200, 200});
    // Nothing hands the knob to the ScrollCircle; content() must have found this child by the
    // first step.
    SceneObject* knob = host().createObject("Image", view);
    knob->addRectTransform().setSize({50, 50});
    auto* circle = view->addComponent<ScrollCircle>();
    step();
    EXPECT_FLOAT_EQ(circle->mRadius, 100.f);
    ASSERT_EQ(circle->content(), knob);

    backend.movePointer({400, 400});
    backend.pressMouse();
    step();
    // The pointer goes 300 units right, three times the radius, so the knob has to stop at length
    // 100.
    backend.drag(host(), {400, 400}, {700, 400}, 10);
    EXPECT_NEAR(knob->rectTransform()->anchoredPosition().length(), 100.f, 1e-3f);
    EXPECT_GT(knob->rectTransform()->anchoredPosition().x, 99.f);
    backend.releaseMouse();
    step();
    EXPECT_EQ(knob->rectTransform()->anchoredPosition(), Vector2{});
}

} // namespace
