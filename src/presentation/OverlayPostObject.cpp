/*
 * Fades an overlay texture from full to nothing, using the profile, texture and delay that the
 * base class supplies; start and reset begin the fade, and update carries it on.
 */
#include "presentation/OverlayPostObject.h"

#include "host/PostProcessVolume.h"

namespace QuillFrameWork {

void OverlayPostObject::setActive(QuillHost::PostProcessProfile& p, bool active) { p.overlay.active = active; }

void OverlayPostObject::start() {
    BasePostObject::start();
    if (auto* p = profile()) p->overlay.texture = url();
    reset();
}

void OverlayPostObject::reset() {
    currentDelay = 0.f;
    if (auto* p = profile()) {
        p->overlay.active = true;
        p->overlay.intensity = 1.f;
    }
    _state = OverlayState::Stay;
}

void OverlayPostObject::update(float dt) {
    BasePostObject::update(dt);
    if (_state != OverlayState::Stay) return;
    currentDelay += dt;
    auto* p = profile();
    // With a delay of 0.5, 0.1 seconds in gives 0.8. A delay of zero or less has no fade and goes
    // straight to 0.
    if (p) p->overlay.intensity = delay() > 0.f ? 1.f - currentDelay / delay() : 0.f;
    if (currentDelay > delay()) {
        currentDelay = 0.f;
        // The step that passes the delay would leave the intensity slightly negative, so it is set
        // to exactly 0.
        if (p) p->overlay.intensity = 0.f;
        _state = OverlayState::Prepare;
    }
}

} // namespace QuillFrameWork
