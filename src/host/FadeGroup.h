#pragma once
// Fades and locks a whole subtree: its alpha multiplies into every group
// and graphic below; blocksRaycasts off lets the pointer pass through the
// subtree; interactable off turns its buttons, toggles and lists off.
#include "host/Component.h"

namespace QuillHost {

class FadeGroup : public Component {
public:
    static constexpr Trait kKindTrait = kFadeGroup;
    using TraitKind = FadeGroup;
    FadeGroup() : Component(kFadeGroup | kNoFrameCalls) {}
    float alpha = 1.f;
    bool interactable = true;

    bool blocksRaycasts() const { return blocksRaycasts_; }
    void setBlocksRaycasts(bool on);
    // Stops the walk up: groups above this one have no effect below it.
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool on);

    float getAlpha() const { return alpha; }
    void setAlpha(float a) { alpha = a < 0.f ? 0.f : (a > 1.f ? 1.f : a); }

    // The product of the enabled groups' alphas from an object upwards.
    static float alphaAt(const SceneObject& object);
    static bool raycastsAllowedAt(const SceneObject& object);
    static bool interactableAt(const SceneObject& object);

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    // Left out of the frame loop (kNoFrameCalls).
    void start() final {}
    void update(float) final {}

private:
    // Both change what the pointer can hit, so the host hears of them.
    void raycastRuleChanged();
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

} // namespace QuillHost
