/*
 * Drives the pointer against the host: a query asks the host's pointer what lies at a point, while
 * a gesture sets device state and then runs step_, so the game gets a frame to see the change
 * before the next one. A drag is pickUp, then moveTo as often as needed, then release, and
 * holding_ is true between the first and the last. click is a whole gesture by itself and leaves
 * holding_ alone.
 */
#include "tools/PointerHand.h"

#include "host/Component.h"
#include "host/Host.h"
#include "host/PointerEventData.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "tools/SimDevices.h"

#include <algorithm>

namespace QuillTools {

PointerHand::PointerHand(QuillHost::Host& host, SimDevices& devices, std::function<void()> step)
    : host_(host), devices_(devices), step_(std::move(step)) {}

std::optional<PointerHand::Vector2> PointerHand::reach(const QuillHost::SceneObject& object) const {
    return host_.pointer().reachPoint(object);
}

namespace {

// Something on the way up from the hit that would answer a press or a drop.
bool takesPointer(const QuillHost::SceneObject* hit) {
    using K = QuillHost::PointerEventKind;
    // A null hit skips the loop, so a point over nothing counts as empty.
    for (const QuillHost::SceneObject* o = hit; o; o = o->parent())
        for (const auto& c : o->components())
            if (c->handlesPointer(K::Enter) || c->handlesPointer(K::Down) || c->handlesPointer(K::Drop) ||
                c->handlesPointer(K::Click))
                return true;
    return false;
}

} // namespace

std::optional<PointerHand::Vector2> PointerHand::emptySpot() const {
    // The last spot usually still is one: one hit test instead of a search.
    if (lastEmpty_ && !takesPointer(host_.pointer().raycast(*lastEmpty_))) return lastEmpty_;
    lastEmpty_.reset();
    QuillHost::Vector2 size = host_.screenSize();
    constexpr int n = 8;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            // Centres of an 8 by 8 grid: on a screen 800 wide, x runs 50, 150 and so on to 750, so
            // no probe sits on the screen's edge.
            Vector2 p{size.x * (i + 0.5f) / n, size.y * (j + 0.5f) / n};
            if (!takesPointer(host_.pointer().raycast(p))) return lastEmpty_ = p;
        }
    return std::nullopt;
}

void PointerHand::pickUp(Vector2 from) {
    devices_.movePointer(from);
    step_();
    devices_.pressMouse();
    step_();
    // Past the drag threshold in two moves, as a hand would.
    const float past = host_.pointer().dragThreshold() + 3.f;
    // With a threshold of 10, past is 13, and the pointer goes 6.5 and then 13 to the right of
    // from.
    devices_.movePointer(from + Vector2{past * 0.5f, 0.f});
    step_();
    devices_.movePointer(from + Vector2{past, 0.f});
    step_();
    holding_ = true;
}

void PointerHand::moveTo(Vector2 to, int frames) {
    devices_.movePointer(to);
    for (int i = 0; i < frames; ++i) step_();
}

void PointerHand::release() {
    devices_.releaseMouse();
    step_();
    holding_ = false;
}

void PointerHand::click(Vector2 at) {
    devices_.movePointer(at);
    step_();
    devices_.pressMouse();
    step_();
    devices_.releaseMouse();
    step_();
}

} // namespace QuillTools
