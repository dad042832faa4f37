#pragma once
// Turns raw pointer happenings into pointer events on scene objects.
//
// Hit test: every active graphic (Image or Text) with raycastTarget on whose
// rectangle holds the point, not under a FadeGroup that stops raycasts, in
// drawing order (later sibling on top, later top object on top, canvases by
// sorting order); the top-most hit wins. An event then goes to the nearest
// object from the hit upwards that has a handler for its kind (a
// PointerListener, a Button, ...).
//
// Drag: Down remembers the press; moving farther than dragThreshold pixels
// with the button held begins a drag on the nearest drag handler; on release
// the object under the pointer gets Drop, then the dragged object EndDrag.
// A press that became a drag gives no Click. Only the left button drives
// pointer events; the others are read through Input.
//
// The hit objects are kept as a flat list in drawing order, made again only
// when the tree, the components or a raycast rule changed; a pointer that
// stands still is hit-tested again only when something moved.
#include "host/PointerEventData.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

#include <optional>
#include <vector>

namespace QuillHost {

class Host;
class SceneObject;
struct RawPointerEvent;

class PointerDispatcher {
public:
    explicit PointerDispatcher(Host& host) : host_(host) {}

    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool enabled() const { return enabled_; }
    // Off: no events (the pointer still moves).
    void setEnabled(bool enabled) { enabled_ = enabled; }

    // Hit objects under a point, top-most first.
    std::vector<SceneObject*> raycastAll(Vector2 point) const;
    SceneObject* raycast(Vector2 point) const;
    // Where a pointer reaches the object: a point of its rectangle where the
    // hit test lands on it or one of its children (the centre when it does,
    // else the first of a grid of points inside); none when covered, or
    // inactive, or without a rectangle.
    std::optional<Vector2> reachPoint(const SceneObject& object) const;

    SceneObject* hovered() const { return hovered_.get(); }
    SceneObject* dragged() const { return drag_.get(); }
    bool isDragging() const { return dragging_; }
    // The selected widget (keyboard and game-pad focus), or none.
    SceneObject* selected() const { return selected_.get(); }
    void setSelected(SceneObject* object);
    // True while the pointer is over some hit object (game code uses it to
    // tell "over the interface" from "over nothing").
    bool isPointerOverObject() const { return hovered_.get() != nullptr; }

    // Called by the host once per frame with the frame's pointer events.
    void process(const std::vector<RawPointerEvent>& events, Vector2 pointerPosition);

private:
    void moveTo(Vector2 position);
    void pressDown(Vector2 position, int button);
    void release(Vector2 position, int button);
    void scroll(Vector2 position, Vector2 delta);
    void updateHover(SceneObject* hit);
    // The objects sent Enter are exactly `hit` and its parents.
    bool hoverChainIs(const SceneObject* hit) const;
    void hoverAt(Vector2 position);
    const std::vector<SceneObject*>& hitTargets() const;
    void sendDrag();
    PointerEventData makeData(Vector2 position) const;
    static SceneObject* handlerFor(SceneObject* from, PointerEventKind kind);
    static bool send(SceneObject* target, PointerEventKind kind, PointerEventData& data);

    Host& host_;
    float dragThreshold_ = 5.f;
    bool enabled_ = true;
    Vector2 position_;
    Vector2 lastPosition_;
    Vector2 pressPosition_;
    int pressButton_ = -1;
    bool pressed_ = false;
    bool dragging_ = false;
    WeakRef<SceneObject> hovered_;
    std::vector<WeakRef<SceneObject>> enterChain_; // objects that were sent Enter
    WeakRef<SceneObject> press_;      // handler of Down
    WeakRef<SceneObject> clickCandidate_; // handler of Click at press time
    WeakRef<SceneObject> drag_;        // handler of the drag
    WeakRef<SceneObject> selected_;
    mutable std::vector<SceneObject*> targets_; // bottom first
    mutable unsigned long long targetsVersion_ = 0;
    unsigned long long hoverVersion_ = 0; // the scene the hover was found in
};

} // namespace QuillHost
