/*
 * Limits the dragged content of a scroll view to a circle. The base class handles each pointer
 * event first, and the position it leaves is then corrected or reset.
 */
#include "ui/ScrollCircle.h"

#include "host/RectTransform.h"
#include "host/SceneObject.h"

namespace QuillFrameWork {

using QuillHost::PointerEventKind;
using QuillHost::Vector2;

void ScrollCircle::awake() {
    ScrollView::awake();
    if (QuillHost::SceneObject* image = owner().findChild("Image")) setContent(image);
}

void ScrollCircle::start() {
    // Measured once at start: a view 200 wide gives a radius of 100, and later size changes are
    // not followed.
    if (auto* rect = owner().rectTransform()) mRadius = rect->size().x * 0.5f;
}

void ScrollCircle::holdInsideCircle() {
    QuillHost::SceneObject* image = content();
    if (!image || !image->rectTransform()) return;
    QuillHost::RectTransform& rect = *image->rectTransform();
    Vector2 at = rect.anchoredPosition();
    float distance = at.length();
    // Scaling keeps the direction: with radius 100, (120, 160) has length 200 and becomes (60,
    // 80).
    if (distance > mRadius && distance > 0.f) rect.setAnchoredPosition(at * (mRadius / distance));
}

void ScrollCircle::onPointerEvent(PointerEventKind kind, QuillHost::PointerEventData& data) {
    ScrollView::onPointerEvent(kind, data);
    if (kind == PointerEventKind::Drag) holdInsideCircle();
    if (kind == PointerEventKind::EndDrag)
        if (QuillHost::SceneObject* image = content(); image && image->rectTransform())
            image->rectTransform()->setAnchoredPosition({});
}

std::unique_ptr<QuillHost::Component> ScrollCircle::clone() const {
    // mRadius is not copied, since start() works it out from the object's own size.
    auto copy = std::make_unique<ScrollCircle>();
    copy->horizontal = horizontal;
    copy->vertical = vertical;
    copy->clamped = clamped;
    copy->scrollSensitivity = scrollSensitivity;
    return copy;
}

} // namespace QuillFrameWork
