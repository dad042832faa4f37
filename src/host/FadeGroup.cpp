/*
 * Works out the combined effect of the groups on an object and its ancestors. The three queries
 * share walkGroups and differ in what they gather and when they stop. Nothing is cached, so a
 * changed alpha or interactable counts at the next query, while the two raycast settings also
 * notify the host.
 */
#include "host/FadeGroup.h"

#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

namespace {
// Calls f on each enabled group from the object upwards, until a group
// that ignores its parents.
template <typename F>
void walkGroups(const SceneObject& object, F f) {
    for (const SceneObject* o = &object; o; o = o->parent()) {
        for (auto& c : o->components()) {
            if (!c->hasTrait(Component::kFadeGroup)) continue;
            // The cast is unchecked and relies on the trait being set by FadeGroup alone.
            auto* g = static_cast<const FadeGroup*>(c.get());
            // A disabled group is skipped whole, so its ignoreParentGroups does not stop the walk
            // either.
            if (!g->enabled() || g->isDestroyed()) continue;
            if (!f(*g) || g->ignoreParentGroups()) return;
        }
    }
}
} // namespace

// Groups of 0.5 and 0.8 give 0.4; with no group the result is 1.
float FadeGroup::alphaAt(const SceneObject& object) {
    float a = 1.f;
    walkGroups(object, [&](const FadeGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

// The first group that refuses ends the walk, so a group below cannot reopen what one above
// closes, unless it ignores its parents.
bool FadeGroup::raycastsAllowedAt(const SceneObject& object) {
    bool allowed = true;
    walkGroups(object, [&](const FadeGroup& g) {
        allowed = g.blocksRaycasts();
        return allowed;
    });
    return allowed;
}

bool FadeGroup::interactableAt(const SceneObject& object) {
    bool on = true;
    walkGroups(object, [&](const FadeGroup& g) {
        on = g.interactable;
        return on;
    });
    return on;
}

void FadeGroup::setBlocksRaycasts(bool on) {
    if (on == blocksRaycasts_) return;
    blocksRaycasts_ = on;
    raycastRuleChanged();
}

void FadeGroup::setIgnoreParentGroups(bool on) {
    if (on == ignoreParentGroups_) return;
    ignoreParentGroups_ = on;
    raycastRuleChanged();
}

void FadeGroup::raycastRuleChanged() {
    // A group not yet on an object has no host to tell.
    if (gameObject()) host().structureChanged();
}

void FadeGroup::readFields(FieldReader& fields) {
    Component::readFields(fields);
    // Goes through the setter to clamp: 1.5 in a template becomes 1.
    setAlpha(fields.number("alpha", alpha));
    setBlocksRaycasts(fields.flag("blocksRaycasts", blocksRaycasts_));
    interactable = fields.flag("interactable", interactable);
    setIgnoreParentGroups(fields.flag("ignoreParentGroups", ignoreParentGroups_));
}

std::unique_ptr<Component> FadeGroup::clone() const {
    auto c = std::make_unique<FadeGroup>();
    c->alpha = alpha;
    c->blocksRaycasts_ = blocksRaycasts_;
    c->interactable = interactable;
    c->ignoreParentGroups_ = ignoreParentGroups_;
    return c;
}

} // namespace QuillHost
