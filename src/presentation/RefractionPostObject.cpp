/*
 * Fades the refraction amount of the volume's profile from 1 to 0 by dt / delay() per update,
 * while currentDelay counts the time that decides isOver.
 */
#include "presentation/RefractionPostObject.h"

#include "host/PostProcessVolume.h"

#include <algorithm>

namespace QuillFrameWork {

void RefractionPostObject::setActive(QuillHost::PostProcessProfile& p, bool active) { p.refraction.active = active; }

void RefractionPostObject::start() {
    BasePostObject::start();
    if (auto* p = profile()) {
        p->refraction.amount = 1.f;
        p->refraction.texture = url();
    }
}

void RefractionPostObject::update(float dt) {
    BasePostObject::update(dt);
    if (isOver) return;
    // A zero delay ends at once rather than dividing by it.
    if (auto* p = profile()) p->refraction.amount = delay() > 0.f ? std::max(0.f, p->refraction.amount - dt / delay()) : 0.f;
    // With a delay of 2 and steps of 0.5 the amount reaches 0 on the fourth update, and the strict
    // comparison ends the effect on the fifth.
    currentDelay += dt;
    if (currentDelay > delay()) {
        currentDelay = 0.f;
        isOver = true;
    }
}

} // namespace QuillFrameWork
