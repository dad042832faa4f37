/*
 * Scrolls by changing the content's local position; no separate scroll offset is stored. Drags and
 * the wheel both go through moveContent, which drops the axes switched off, shifts the content,
 * clamps it and raises onValueChanged if the normalized position changed. That position is worked
 * out afresh from the view's and content's rectangles each time, so it also follows a content that
 * is resized or moved from elsewhere.
 */
#include "host/ScrollView.h"

#include "host/FieldReader.h"
#include "host/SceneObject.h"

#include <algorithm>

namespace QuillHost {

namespace {
struct Bounds {
    Vector2 min, max;
};

// The content's rectangle in the view's space (content is a direct child).
Bounds contentBounds(const SceneObject& content) {
    Vector2 at = content.localPosition().xy();
    Vector2 scale = content.localScale().xy();
    Rect r = content.rectTransform() ? content.rectTransform()->rect() : Rect{};
    // Rotation is not considered, only position and scale. With x = 10, a rectangle from -50 to 50
    // and scale 2, the content spans -90 to 110. A negative scale swaps the two corners, which is
    // why min and max are taken per axis below.
    Vector2 a = at + Vector2{r.x * scale.x, r.y * scale.y};
    Vector2 b = at + Vector2{(r.x + r.width) * scale.x, (r.y + r.height) * scale.y};
    return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

Bounds viewBounds(const SceneObject& view) {
    Rect r = view.rectTransform() ? view.rectTransform()->rect() : Rect{};
    return {r.min(), r.max()};
}
} // namespace

SceneObject* ScrollView::content() const { return content_.get(); }

// Held weakly: the view does not own its content, and content() reads null once that object is
// gone.
void ScrollView::setContent(SceneObject* content) { content_ = content ? content->weak() : WeakRef<SceneObject>(); }

void ScrollView::awake() {
    owner().addRectTransform();
    // A content set before awake wins over the path. If the path finds nothing, the view stays
    // without content and the scrolling methods do nothing.
    if (!content_ && !contentPath_.empty())
        if (SceneObject* c = owner().find(contentPath_)) setContent(c);
}

bool ScrollView::handlesPointer(PointerEventKind kind) const {
    return kind == PointerEventKind::BeginDrag || kind == PointerEventKind::Drag ||
           kind == PointerEventKind::EndDrag || kind == PointerEventKind::Scroll;
}

void ScrollView::onPointerEvent(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::BeginDrag: dragging_ = true; break;
    case PointerEventKind::Drag: {
        // Screen delta into the view's space.
        Vector3 d = owner().worldToLocal().transformVector({data.delta.x, data.delta.y, 0.f});
        moveContent(d.xy());
        break;
    }
    case PointerEventKind::EndDrag: dragging_ = false; break;
    case PointerEventKind::Scroll: {
        // The delta is negated when applied: a wheel delta of y = 1 at sensitivity 20 moves the
        // content by -20 in y, towards showing its top. In a sideways-only view the same step
        // moves it by -20 in x, showing what lies to the right.
        Vector2 d = data.scrollDelta * scrollSensitivity;
        // The wheel scrolls vertically; sideways only when that is all we do.
        if (!vertical && horizontal) d = {d.y, 0.f};
        moveContent({-d.x, -d.y});
        break;
    }
    default: break;
    }
}

void ScrollView::moveContent(Vector2 delta) {
    SceneObject* c = content();
    if (!c) return;
    if (!horizontal) delta.x = 0.f;
    if (!vertical) delta.y = 0.f;
    // The positions compared are limited to 0..1, so a drag held back by the clamp raises no
    // event, nor does moving a content that fits the view or, unclamped, one pulled further past
    // its edge.
    Vector2 before = normalizedPosition();
    Vector3 p = c->localPosition();
    c->setLocalPosition({p.x + delta.x, p.y + delta.y, p.z});
    clampContent();
    Vector2 after = normalizedPosition();
    if (!(after == before)) onValueChanged.invoke(after);
}

void ScrollView::clampContent() {
    SceneObject* c = content();
    if (!c || !clamped) return;
    Bounds v = viewBounds(owner());
    Bounds b = contentBounds(*c);
    Vector2 shift;
    // Returns the shift that closes a gap at an edge. For a view 0..100, a content 10..250 moves
    // by -10 and one at -150..90 by +10. A content larger than the view can leave a gap on one
    // side only, so the order of the last two tests does not matter.
    auto axis = [](float vMin, float vMax, float cMin, float cMax) {
        if (cMax - cMin <= vMax - vMin) return vMax - cMax; // smaller: stick to the top / right edge
        if (cMin > vMin) return vMin - cMin;
        if (cMax < vMax) return vMax - cMax;
        return 0.f;
    };
    shift.x = axis(v.min.x, v.max.x, b.min.x, b.max.x);
    // Sideways, a small content sticks to the left edge.
    if (b.max.x - b.min.x <= v.max.x - v.min.x) shift.x = v.min.x - b.min.x;
    shift.y = axis(v.min.y, v.max.y, b.min.y, b.max.y);
    if (shift.x != 0.f || shift.y != 0.f) {
        Vector3 p = c->localPosition();
        c->setLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    }
}

Vector2 ScrollView::normalizedPosition() const {
    SceneObject* c = content();
    if (!c) return {};
    Bounds v = viewBounds(owner());
    Bounds b = contentBounds(*c);
    // The hidden part before the view's low edge over the total hidden part: view 0..100 and
    // content -50..250 give 50 / 200 = 0.25. A content that fits has no room to divide by and
    // reports the edge clampContent holds it to, left (0) or top (1).
    auto axis = [](float vMin, float vMax, float cMin, float cMax, float whenFits) {
        float room = (cMax - cMin) - (vMax - vMin);
        if (room <= 0.f) return whenFits;
        return std::clamp((vMin - cMin) / room, 0.f, 1.f);
    };
    return {axis(v.min.x, v.max.x, b.min.x, b.max.x, 0.f), axis(v.min.y, v.max.y, b.min.y, b.max.y, 1.f)};
}

void ScrollView::setNormalizedPosition(Vector2 n) {
    SceneObject* c = content();
    if (!c) return;
    Bounds v = viewBounds(owner());
    Bounds b = contentBounds(*c);
    Vector2 shift;
    float roomX = (b.max.x - b.min.x) - (v.max.x - v.min.x);
    float roomY = (b.max.y - b.min.y) - (v.max.y - v.min.y);
    // The inverse of normalizedPosition: n = 0.25 with room 200 puts the content's low edge 50
    // below the view's. An axis without room is left to clampContent. The horizontal and vertical
    // switches are not consulted here, so code can scroll an axis the user cannot.
    if (roomX > 0.f) shift.x = (v.min.x - std::clamp(n.x, 0.f, 1.f) * roomX) - b.min.x;
    if (roomY > 0.f) shift.y = (v.min.y - std::clamp(n.y, 0.f, 1.f) * roomY) - b.min.y;
    Vector2 before = normalizedPosition();
    Vector3 p = c->localPosition();
    c->setLocalPosition({p.x + shift.x, p.y + shift.y, p.z});
    clampContent();
    if (!(normalizedPosition() == before)) onValueChanged.invoke(normalizedPosition());
}

void ScrollView::readFields(FieldReader& fields) {
    Component::readFields(fields);
    horizontal = fields.flag("horizontal", horizontal);
    vertical = fields.flag("vertical", vertical);
    clamped = fields.flag("clamped", clamped);
    scrollSensitivity = fields.number("scrollSensitivity", scrollSensitivity);
    contentPath_ = fields.text("content", contentPath_);
}

// The content reference, the drag state and the listeners are not copied. The copy looks up its
// own content from the path in awake, instead of moving the original's; a content given only
// through setContent must be set again.
std::unique_ptr<Component> ScrollView::clone() const {
    auto c = std::make_unique<ScrollView>();
    c->horizontal = horizontal;
    c->vertical = vertical;
    c->clamped = clamped;
    c->scrollSensitivity = scrollSensitivity;
    c->contentPath_ = contentPath_;
    return c;
}

} // namespace QuillHost
