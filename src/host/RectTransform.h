#pragma once
// The interface-element side of a scene object's transform. The object's
// rectangle is placed inside its parent's rectangle by anchors (fractions of
// the parent's size), a pivot (fraction of its own size) and an offset from
// the anchor point. A parent without a rectangle counts as a zero-size
// rectangle at its origin, so anchors then have no effect.
#include "host/Rect.h"
#include "host/Vector.h"

#include <array>

namespace QuillHost {

class SceneObject;

class RectTransform {
public:
    explicit RectTransform(SceneObject& owner) : owner_(owner) {}

    SceneObject& owner() const { return owner_; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    void setPivot(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    void setSizeDelta(Vector2 v);
    // Sets the size the rectangle ends up with, whatever the anchors.
    void setSize(Vector2 size);

    // The rectangle in the object's own space (its pivot is the origin).
    // Kept until the object's or a parent's rectangle changes.
    Rect rect() const;
    Vector2 size() const { return rect().size(); }
    // The four corners in world space: lower-left, upper-left, upper-right,
    // lower-right.
    std::array<Vector3, 4> worldCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect worldRect() const;
    // Is a world (screen) point inside the rectangle, turned and scaled as it
    // is drawn?
    bool containsWorldPoint(Vector2 point) const;
    // Where the pivot sits in the parent's space for the current anchors.
    Vector2 anchorReference() const;

private:
    friend class SceneObject;
    Rect parentRect() const;
    void changed();
    // The resolved rectangle is out of date, and so are those of the
    // children laid out in it. A dirty rectangle always has dirty children
    // (a child is only resolved through its parent), so this stops early.
    void markRectDirty();
    // The parent's rectangle changed: our rectangle and our place in it.
    void parentRectChanged();

    SceneObject& owner_;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.f, 100.f};
    mutable Rect rect_;
    mutable bool rectDirty_ = true;
};

} // namespace QuillHost
