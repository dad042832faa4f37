#pragma once
// A scroll view whose content (its child "Image") stays inside a circle of
// half the view's width, like a thumb stick, and springs back to the centre
// when the drag ends.
#include "host/ScrollView.h"

namespace QuillFrameWork {

class ScrollCircle : public QuillHost::ScrollView {
public:
    // The circle is the only bound: the view's rectangle does not clamp.
    ScrollCircle() { clamped = false; }

    float mRadius = 0.f;

    void onPointerEvent(QuillHost::PointerEventKind kind, QuillHost::PointerEventData& data) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void awake() override;
    void start() override;

private:
    void holdInsideCircle();
};

} // namespace QuillFrameWork
