/*
 * Schedules the destruction of its owner after exitTime, keeping at most one countdown by stopping
 * the earlier one.
 */
#include "presentation/AutoDestroy.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillFrameWork {

void AutoDestroy::start() {
    // A countdown begun by AutoDestroyByTime before the start is kept, not restarted.
    if (pending_ == 0) schedule();
}

void AutoDestroy::AutoDestroyByTime(float seconds) {
    exitTime = seconds;
    schedule();
}

void AutoDestroy::schedule() {
    auto& routines = host().routines();
    if (pending_ != 0) routines.stop(pending_);
    // Held weakly, so the callback does nothing if the object has already gone.
    auto object = owner().weak();
    pending_ = routines.delay(&owner(), exitTime, [object] {
        if (auto* o = object.get()) o->destroy();
    });
}

void AutoDestroy::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    exitTime = fields.number("exitTime", exitTime);
}

std::unique_ptr<QuillHost::Component> AutoDestroy::clone() const {
    auto copy = std::make_unique<AutoDestroy>();
    // Only the delay is copied; the clone schedules its own countdown.
    copy->exitTime = exitTime;
    return copy;
}

} // namespace QuillFrameWork
