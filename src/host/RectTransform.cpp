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
    if (v == anchorMin_) return;
    anchorMin_ = v;
    changed();
}
void RectTransform::setAnchorMax(Vector2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    changed();
}
void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}
void RectTransform::setPivot(Vector2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    changed();
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    if (v == anchoredPosition_) return;
    anchoredPosition_ = v;
    changed();
}
void RectTransform::setSizeDelta(Vector2 v) {
    if (v == sizeDelta_) return;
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
    // A ray along z through the point meets the element's plane inside the
    // rectangle exactly when the point lies in the rectangle as seen along
    // z: a parallelogram on the screen. No inverse matrix needed.
    const Rect r = rect();
    if (r.width < 0.f || r.height < 0.f) return false;
    // Only the x and y rows of the matrix and the plane's own x and y matter.
    const auto& m = owner_.localToWorld().m;
    Vector2 origin{m[0][0] * r.x + m[0][1] * r.y + m[0][3], m[1][0] * r.x + m[1][1] * r.y + m[1][3]};
    Vector2 across{m[0][0] * r.width, m[1][0] * r.width};
    Vector2 up{m[0][1] * r.height, m[1][1] * r.height};
    float det = across.x * up.y - across.y * up.x;
    // Seen edge-on, or shrunk to nothing: there is nothing to hit.
    if (std::fabs(det) <= 1e-6f * std::fmax(r.width * r.height, 1e-6f)) return false;
    Vector2 d = point - origin;
    float u = (d.x * up.y - d.y * up.x) / det;
    float v = (across.x * d.y - across.y * d.x) / det;
    constexpr float kEdge = 1e-5f; // the edges count as inside, give or take rounding
    return u >= -kEdge && u <= 1.f + kEdge && v >= -kEdge && v <= 1.f + kEdge;
}

} // namespace QuillHost
