/*
 * Ties a screen effect's lifetime to its switch in the volume's profile, which subclasses flip
 * through setActive; setUp must come before start, which needs the volume.
 */
#include "presentation/BasePostObject.h"

#include "host/PostProcessVolume.h"

namespace QuillFrameWork {

void BasePostObject::setUp(QuillHost::WeakRef<QuillHost::PostProcessVolume> volume, std::string kind,
                           std::shared_ptr<const BasePostProcessConfig> configuration) {
    postProcessVolume = volume;
    type = std::move(kind);
    config = std::move(configuration);
}

QuillHost::PostProcessProfile* BasePostObject::profile() const {
    QuillHost::PostProcessVolume* v = postProcessVolume.get();
    // Looked up anew on each call, so start and stop skip the switch when the volume has gone.
    return v ? &v->profile : nullptr;
}

void BasePostObject::start() {
    BaseObject::start();
    if (auto* p = profile()) setActive(*p, true);
}

void BasePostObject::stop() {
    if (auto* p = profile()) setActive(*p, false);
    BaseObject::stop();
}

} // namespace QuillFrameWork
