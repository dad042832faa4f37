/*
 * Turns raw pointer events into enter, exit, press, click, drag, drop and scroll events on scene
 * objects. process takes the events in order and passes them to moveTo, pressDown, release or
 * scroll; these find the object under the pointer with raycast, and handlers are called through
 * send. Hover, press and drag targets are kept between calls as weak references, since handlers
 * may destroy objects. The list of hit targets is cached against the host's structure version,
 * while rectangles are tested afresh on every raycast.
 */
#include "host/PointerDispatcher.h"

#include "host/FadeGroup.h"
#include "host/Graphic.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/SceneObject.h"
#include "core/Debuger.h"

#include <algorithm>
#include <array>
#include <exception>

namespace QuillHost {

namespace {

// Walks in drawing order (parents under their children, later siblings on
// top), collecting what can be hit bottom first. One look at each object's
// components tells both whether a fade group below stops raycasts and
// whether the object itself takes them.
void collectTargets(const SceneObject& o, bool allowedAbove, std::vector<SceneObject*>& targets) {
    // An inactive or destroyed object drops its whole subtree. A blocked one does not: its
    // children are still walked, because a group below that ignores its parents can allow hits
    // again. The object is judged only after the loop, as its fade group may come after its
    // graphic in the component list.
    if (!o.activeInHierarchy() || o.isDestroyed()) return;
    bool allowed = allowedAbove;
    bool takesRaycasts = false;
    for (auto& c : o.components()) {
        if (c->hasTrait(Component::kFadeGroup)) {
            auto* g = static_cast<const FadeGroup*>(c.get());
            if (!g->enabled() || g->isDestroyed()) continue;
            allowed = g->ignoreParentGroups() ? g->blocksRaycasts() : (allowed && g->blocksRaycasts());
        } else if (c->hasTrait(Component::kGraphic)) {
            auto* g = static_cast<const Graphic*>(c.get());
            takesRaycasts = takesRaycasts || (g->enabled() && !g->isDestroyed() && g->raycastTarget());
        }
    }
    if (allowed && takesRaycasts && o.rectTransform()) targets.push_back(const_cast<SceneObject*>(&o));
    const int children = o.childCount();
    for (int i = 0; i < children; ++i) collectTargets(*o.child(i), allowed, targets);
}

bool handles(const SceneObject& o, PointerEventKind kind) {
    for (auto& c : o.components())
        if (c->isActiveAndEnabled() && !c->isDestroyed() && c->handlesPointer(kind)) return true;
    return false;
}

bool handlesDrag(const SceneObject& o) {
    return handles(o, PointerEventKind::BeginDrag) || handles(o, PointerEventKind::Drag) ||
           handles(o, PointerEventKind::EndDrag);
}

// One of the three drag kinds is enough to be chosen. The object found is then the target of all
// three, and send passes over the kinds its components don't handle.
SceneObject* dragHandlerFor(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        if (!o->isDestroyed() && handlesDrag(*o)) return o;
    return nullptr;
}

WeakRef<SceneObject> refOf(SceneObject* o) { return o ? o->weak() : WeakRef<SceneObject>(); }

} // namespace

// Refilled only when the structure version has changed. The cache holds raw pointers, so whatever
// removes an object or changes what can be hit must change that version. The returned reference is
// to the cache itself, which a later call may refill.
const std::vector<SceneObject*>& PointerDispatcher::hitTargets() const {
    if (targetsVersion_ != host_.structureVersion()) {
        targets_.clear();
        for (SceneObject* root : host_.rootsInDrawOrder()) collectTargets(*root, true, targets_);
        targetsVersion_ = host_.structureVersion();
    }
    return targets_;
}

// The targets are stored bottom first, so walking them backwards gives the topmost hit first.
std::vector<SceneObject*> PointerDispatcher::raycastAll(Vector2 point) const {
    std::vector<SceneObject*> hits;
    const auto& targets = hitTargets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->rectTransform()->containsWorldPoint(point)) hits.push_back(*it);
    return hits;
}

SceneObject* PointerDispatcher::raycast(Vector2 point) const {
    const auto& targets = hitTargets();
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->rectTransform()->containsWorldPoint(point)) return *it;
    return nullptr;
}

// Looks for a point where a raycast lands on the object or something below it in the hierarchy.
// With n = 3 the grid tries 1/6, 1/2 and 5/6 along each side, so an empty result means that no
// tried point worked, not that none exists.
std::optional<Vector2> PointerDispatcher::reachPoint(const SceneObject& object) const {
    if (!object.activeInHierarchy() || !object.rectTransform()) return std::nullopt;
    auto landsOn = [&](const SceneObject* hit) { return hit && (hit == &object || hit->isChildOf(&object)); };
    auto corners = object.rectTransform()->worldCorners();
    Vector2 a = corners[0].xy(), b = corners[1].xy(), d = corners[3].xy();
    // Points of the (possibly turned) rectangle: centre first, then a grid.
    auto at = [&](float u, float v) { return a + (d - a) * u + (b - a) * v; };
    const SceneObject* cover = raycast(at(0.5f, 0.5f));
    if (landsOn(cover)) return at(0.5f, 0.5f);
    // Hits are by rectangle: a cover whose rectangle holds all four corners
    // hides every point of the object, no need to look further.
    if (cover && !cover->isChildOf(&object) &&
        std::all_of(corners.begin(), corners.end(),
                    [&](const Vector3& c) { return cover->rectTransform()->containsWorldPoint(c.xy()); }))
        return std::nullopt;
    constexpr int n = 3;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            Vector2 p = at((i + 0.5f) / n, (j + 0.5f) / n);
            if (landsOn(raycast(p))) return p;
        }
    return std::nullopt;
}

void PointerDispatcher::setSelected(SceneObject* o) { selected_ = refOf(o); }

// Starts with the object itself and takes the nearest one upward that handles the kind, so a hit
// on a label can reach the button around it.
SceneObject* PointerDispatcher::handlerFor(SceneObject* from, PointerEventKind kind) {
    for (SceneObject* o = from; o; o = o->parent())
        if (!o->isDestroyed() && handles(*o, kind)) return o;
    return nullptr;
}

// True if at least one component was called, also when its handler threw. Components added by a
// handler miss this event, as the list and its count are fixed before the first call.
bool PointerDispatcher::send(SceneObject* target, PointerEventKind kind, PointerEventData& data) {
    if (!target || target->isDestroyed()) return false;
    auto ref = target->weak();
    bool any = false;
    // Copy the list: a handler may add or remove components. Objects hold a
    // few, so the copy stays on the stack.
    constexpr size_t kOnStack = 16;
    std::array<Component*, kOnStack> onStack{};
    std::vector<Component*> onHeap;
    const auto& owned = target->components();
    Component** list = onStack.data();
    if (owned.size() > kOnStack) {
        onHeap.resize(owned.size());
        list = onHeap.data();
    }
    const size_t count = owned.size();
    for (size_t i = 0; i < count; ++i) list[i] = owned[i].get();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (!ref) break;
        bool present = false;
        // An earlier handler may have removed this component, so its address is looked up in the
        // current list before it is used. The test for presence must stay first in the condition
        // below.
        for (auto& still : ref->components()) present = present || still.get() == c;
        if (!present || !c->isActiveAndEnabled() || c->isDestroyed() || !c->handlesPointer(kind)) continue;
        try {
            c->onPointerEvent(kind, data);
        } catch (const std::exception& e) {
            QuillFrameWork::Debuger::LogError(std::string("pointer ") + pointerEventKindName(kind) + " on " +
                                              ref->path() + " failed: " + e.what());
        }
        any = true;
    }
    return any;
}

// The drag target is filled in only while dragging_ is set, so moveTo sets that before it builds
// the BeginDrag data. References to objects now gone come out as null.
PointerEventData PointerDispatcher::makeData(Vector2 position) const {
    PointerEventData d;
    d.position = position;
    d.delta = position - lastPosition_;
    d.pressPosition = pressPosition_;
    d.pointerEnter = hovered_.get();
    d.pointerPress = press_.get();
    d.pointerDrag = dragging_ ? drag_.get() : nullptr;
    d.pointerCurrentRaycast = hovered_.get();
    d.dragging = dragging_;
    return d;
}

void PointerDispatcher::process(const std::vector<RawPointerEvent>& events, Vector2 pointerPosition) {
    if (!enabled_) {
        // Both positions follow the pointer while switched off, so the first move afterwards
        // doesn't report a jump from the old place.
        position_ = lastPosition_ = pointerPosition;
        hoverVersion_ = 0; // look again once turned back on
        return;
    }
    for (const RawPointerEvent& e : events) {
        switch (e.kind) {
        case RawPointerEvent::Kind::Move: moveTo(e.position); break;
        case RawPointerEvent::Kind::Down:
            // A press at a new place counts as a move first, so hover and a running drag are up to
            // date before it. Only button 0 goes on to press or release.
            if (!(e.position == position_)) moveTo(e.position);
            if (e.button == 0) pressDown(e.position, e.button);
            break;
        case RawPointerEvent::Kind::Up:
            if (!(e.position == position_)) moveTo(e.position);
            if (e.button == 0) release(e.position, e.button);
            break;
        case RawPointerEvent::Kind::Wheel: scroll(e.position, e.wheel); break;
        }
    }
    // Things move under a still pointer too; nothing to do if nothing did.
    if (events.empty() && hoverVersion_ != host_.sceneVersion()) hoverAt(position_);
}

void PointerDispatcher::hoverAt(Vector2 position) {
    // Enter and exit handlers may change the scene: then look again next frame.
    hoverVersion_ = host_.sceneVersion();
    updateHover(raycast(position));
}

void PointerDispatcher::moveTo(Vector2 position) {
    lastPosition_ = position_;
    position_ = position;
    hoverAt(position);
    if (!pressed_) return;
    if (!dragging_) {
        SceneObject* d = drag_.get();
        // Measured from the press point, so slow movement adds up: with a threshold of 5 and steps
        // of 2 in one direction, the drag begins at the third step. BeginDrag and the first Drag
        // then go out in the same move.
        if (!d || Vector2::distance(pressPosition_, position) < dragThreshold_) return;
        dragging_ = true;
        PointerEventData begin = makeData(position);
        send(d, PointerEventKind::BeginDrag, begin);
    }
    sendDrag();
}

void PointerDispatcher::sendDrag() {
    PointerEventData data = makeData(position_);
    if (SceneObject* d = drag_.get()) send(d, PointerEventKind::Drag, data);
}

void PointerDispatcher::pressDown(Vector2 position, int button) {
    SceneObject* hit = raycast(position);
    pressPosition_ = position;
    pressButton_ = button;
    pressed_ = true;
    dragging_ = false;
    // Without a Down handler the click handler counts as pressed, so it is still sent Up. The
    // targets are stored before makeData, which reads them. The drag target is only remembered
    // here; moveTo starts the drag.
    SceneObject* downHandler = handlerFor(hit, PointerEventKind::Down);
    SceneObject* clickHandler = handlerFor(hit, PointerEventKind::Click);
    press_ = refOf(downHandler ? downHandler : clickHandler);
    clickCandidate_ = refOf(clickHandler);
    drag_ = refOf(dragHandlerFor(hit));
    PointerEventData data = makeData(position);
    if (downHandler) send(downHandler, PointerEventKind::Down, data);
}

void PointerDispatcher::release(Vector2 position, int) {
    if (!pressed_) return;
    SceneObject* hit = raycast(position);
    PointerEventData data = makeData(position);
    if (SceneObject* p = press_.get()) send(p, PointerEventKind::Up, data);
    // A click needs the release to find the same click handler as the press, though not the same
    // child of it. Once a drag has begun there is no click; Drop goes out first, then EndDrag.
    if (!dragging_) {
        SceneObject* click = clickCandidate_.get();
        if (click && handlerFor(hit, PointerEventKind::Click) == click) send(click, PointerEventKind::Click, data);
    } else {
        if (SceneObject* drop = handlerFor(hit, PointerEventKind::Drop)) send(drop, PointerEventKind::Drop, data);
        if (SceneObject* d = drag_.get()) send(d, PointerEventKind::EndDrag, data);
    }
    pressed_ = false;
    dragging_ = false;
    pressButton_ = -1;
    press_.reset();
    clickCandidate_.reset();
    drag_.reset();
}

void PointerDispatcher::scroll(Vector2 position, Vector2 delta) {
    SceneObject* target = handlerFor(raycast(position), PointerEventKind::Scroll);
    if (!target) return;
    PointerEventData data = makeData(position);
    data.scrollDelta = delta;
    send(target, PointerEventKind::Scroll, data);
}

// Compares the whole chain up to the root, since the hit object can stay the same while it is
// moved to another parent. An object destroyed meanwhile reads as null and breaks the match.
bool PointerDispatcher::hoverChainIs(const SceneObject* hit) const {
    size_t i = 0;
    for (const SceneObject* o = hit; o; o = o->parent(), ++i)
        if (i >= enterChain_.size() || enterChain_[i].get() != o) return false;
    return i == enterChain_.size();
}

// Going from one child of a panel to another sends Exit to the first and Enter to the second; the
// panel is in both chains and gets neither.
void PointerDispatcher::updateHover(SceneObject* hit) {
    // Still over the same objects (the pointer moved inside them): nobody
    // entered or left.
    if (hovered_.get() == hit && hoverChainIs(hit)) return;
    std::vector<SceneObject*> chain;
    for (SceneObject* o = hit; o; o = o->parent()) chain.push_back(o);
    auto inChain = [&](const SceneObject* o) { return std::find(chain.begin(), chain.end(), o) != chain.end(); };
    std::vector<SceneObject*> old;
    for (auto& ref : enterChain_)
        if (SceneObject* o = ref.get()) old.push_back(o);
    // Set before any handler runs, so the Exit data already names the new object under the
    // pointer.
    hovered_ = refOf(hit);
    // Exit the objects we left, deepest first; then enter the new ones.
    for (SceneObject* o : old) {
        if (inChain(o)) continue;
        PointerEventData data = makeData(position_);
        send(o, PointerEventKind::Exit, data);
    }
    for (SceneObject* o : chain) {
        if (std::find(old.begin(), old.end(), o) != old.end()) continue;
        PointerEventData data = makeData(position_);
        send(o, PointerEventKind::Enter, data);
    }
    enterChain_.clear();
    for (SceneObject* o : chain) enterChain_.push_back(o->weak());
}

} // namespace QuillHost
