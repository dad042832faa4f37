#include "host/RectTransform.h"

#include "host/Host.h"
#include "host/SceneObject.h"

#include <cmath>

namespace QuillHost {

Rect RectTransform::parentRect() const {
    SceneObject* p = owner_.parent();
    if (p && p->rectTransform()) return p->rectTransform()->rect();
    return {};
}

Rect RectTransform::rect() const {
    if (rectDirty_) {
        Rect pr = parentRect();
        Vector2 size = pr.size().scale(anchorMax_ - anchorMin_) + sizeDelta_;
        rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
        rectDirty_ = false;
    }
    return rect_;
}

Vector2 RectTransform::anchorReference() const {
    Rect pr = parentRect();
    Vector2 lo = pr.min() + pr.size().scale(anchorMin_);
    Vector2 hi = pr.min() + pr.size().scale(anchorMax_);
    return lo + (hi - lo).scale(pivot_);
}

void RectTransform::changed() {
    markRectDirty();
    owner_.markTransformDirty();
    owner_.host().sceneChanged();
}

void RectTransform::markRectDirty() {
    if (rectDirty_) return;
    rectDirty_ = true;
    for (int i = 0; i < owner_.childCount(); ++i)
        if (RectTransform* r = owner_.child(i)->rectTransform()) r->parentRectChanged();
}

void RectTransform::parentRectChanged() {
    markRectDirty();
    owner_.markTransformDirty();
}

void RectTransform::setAnchorMin(Vector2 v) {
    anchorMin_ = v;
    changed();
}
void RectTransform::setAnchorMax(Vector2 v) {
    anchorMax_ = v;
    changed();
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}
void RectTransform::setPivot(Vector2 v) {
    pivot_ = v;
    changed();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    anchoredPosition_ = v;
    changed();
}
void RectTransform::setSizeDelta(Vector2 v) {
    sizeDelta_ = v;
    changed();
}
void RectTransform::setSize(Vector2 size) {
    Rect pr = parentRect();
    sizeDelta_ = size - pr.size().scale(anchorMax_ - anchorMin_);
    changed();
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    Rect r = rect();
    const Matrix4& m = owner_.localToWorld();
    return {m.transformPoint({r.x, r.y, 0.f}), m.transformPoint({r.x, r.y + r.height, 0.f}),
            m.transformPoint({r.x + r.width, r.y + r.height, 0.f}), m.transformPoint({r.x + r.width, r.y, 0.f})};
}

Rect RectTransform::worldRect() const {
    auto c = worldCorners();
    float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
    for (auto& p : c) {
        minX = std::fmin(minX, p.x);
        maxX = std::fmax(maxX, p.x);
        minY = std::fmin(minY, p.y);
        maxY = std::fmax(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool RectTransform::containsWorldPoint(Vector2 point) const {
    // Cast a ray along z through the point into the element's plane.
    const Matrix4& inv = owner_.worldToLocal();
    Vector3 o = inv.transformPoint({point.x, point.y, 0.f});
    Vector3 d = inv.transformVector({0.f, 0.f, 1.f});
    if (std::fabs(d.z) < 1e-6f) return false; // seen edge-on
    float t = -o.z / d.z;
    Vector3 hit = o + d * t;
    return rect().contains(hit.xy());
}

} // namespace QuillHost
