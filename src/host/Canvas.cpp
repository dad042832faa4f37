/*
 * Keeps a top object's rectangle matched to the screen, and tells the host when the drawing order
 * may have changed: on awaking, on a new sorting order and on destruction.
 */
#include "host/Canvas.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

void Canvas::fitToScreen() {
    SceneObject& o = owner();
    if (o.parent()) return; // only a top canvas follows the screen
    RectTransform& r = o.addRectTransform();
    Vector2 screen = host().screenSize();
    if (r.sizeDelta() == screen && r.pivot() == Vector2{0.5f, 0.5f} && r.anchoredPosition() == screen * 0.5f)
        return;
    r.setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    r.setPivot({0.5f, 0.5f});
    r.setSizeDelta(screen);
    r.setAnchoredPosition(screen * 0.5f);
}

void Canvas::setSortingOrder(int order) {
    if (order == sortingOrder_) return;
    sortingOrder_ = order;
    // readFields() may run on a component without an owner, where host() can't be reached; awake()
    // announces the order later.
    if (gameObject()) host().drawOrderChanged();
}

void Canvas::awake() {
    fitToScreen();
    host().drawOrderChanged();
}

void Canvas::onDestroy() { host().drawOrderChanged(); }

void Canvas::readFields(FieldReader& fields) {
    Component::readFields(fields);
    setSortingOrder(fields.integer("sortingOrder", sortingOrder_));
}

std::unique_ptr<Component> Canvas::clone() const {
    auto c = std::make_unique<Canvas>();
    c->sortingOrder_ = sortingOrder_;
    return c;
}

} // namespace QuillHost
