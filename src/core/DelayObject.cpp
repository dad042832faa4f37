/*
 * Counts unpaused time and, once due, restarts the count before calling back, so a value the
 * callback gives currentDelay is kept.
 */
#include "core/DelayObject.h"

void DelayObject::update(float dt) {
    if (paused) return;
    totalDelay += dt;
    currentDelay += dt;
    if (currentDelay < delay) return;
    if (reset) currentDelay = 0.f;
    if (onUpdateCall) onUpdateCall();
}
