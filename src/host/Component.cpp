/*
 * Follows a component's enabled and destroyed state and turns changes into onEnable() and
 * onDisable(). The last reported state is remembered, so a refresh without a change calls nothing.
 * The host hears of changes that affect pointer hits.
 */
#include "host/Component.h"

#include "host/FieldReader.h"
#include "host/Graphic.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

Component::~Component() = default;

Host& Component::host() const { return owner_->host(); }

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (owner_ && shapesHits()) owner_->host().structureChanged();
    refreshEnabledState();
}

bool Component::shapesHits() const {
    if (hasTrait(kFadeGroup)) return true;
    return hasTrait(kGraphic) && static_cast<const Graphic*>(this)->raycastTarget();
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::destroy() {
    if (destroyPending_) return;
    // Marks the component at once, so a second call can't queue it again; the host does the
    // removal.
    destroyPending_ = true;
    if (owner_) {
        if (shapesHits()) owner_->host().structureChanged();
        owner_->host().queueDestroy(this);
    }
}

void Component::readFields(FieldReader& fields) {
    // Every kind knows "enabled"; kinds with more fields read them first.
    enabled_ = fields.flag("enabled", enabled_);
}

void Component::setLiveEnabled(bool live) {
    liveEnabled_ = live;
    if (owner_) owner_->host().setFrameEntryLive(this, live);
}

void Component::refreshEnabledState() {
    // Before awake() nothing counts as live, so onEnable() can't come first.
    bool live = awoken_ && !destroyed_ && isActiveAndEnabled();
    if (live == liveEnabled_) return;
    // Recorded before the callback, so a setEnabled() from inside it compares with the new state.
    setLiveEnabled(live);
    if (live)
        onEnable();
    else
        onDisable();
}

} // namespace QuillHost
