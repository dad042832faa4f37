/*
 * Runs the transition by adding the passed seconds to the profile's progress until the delay is
 * exceeded.
 */
#include "presentation/TransitionPostObject.h"

#include "host/PostProcessVolume.h"

namespace QuillFrameWork {

void TransitionPostObject::setActive(QuillHost::PostProcessProfile& p, bool active) { p.transition.active = active; }

void TransitionPostObject::start() {
    BasePostObject::start();
    if (auto* p = profile()) {
        p->transition.gradientTexture = url();
        p->transition.progress = 0.f;
        // A delay of zero or less gives a duration of 1, so the profile never gets a zero length.
        p->transition.duration = delay() > 0.f ? delay() : 1.f;
    }
}

void TransitionPostObject::update(float dt) {
    BasePostObject::update(dt);
    if (isOver) return;
    if (auto* p = profile()) p->transition.progress += dt;
    currentDelay += dt;
    if (currentDelay > delay()) {
        // start() does not clear this count, so it is put back here for a next run.
        currentDelay = 0.f;
        isOver = true;
    }
}

} // namespace QuillFrameWork
