/*
 * Copies a target's position, mapped through the main camera if there is one, onto the owner each
 * update, holding the target weakly so that it may be destroyed first.
 */
#include "ui/UIbarFollowGO.h"

#include "host/Camera.h"
#include "host/SceneObject.h"

namespace QuillFrameWork {

void UIbarFollowGO::setTg(QuillHost::SceneObject* target) {
    tg_ = target ? target->weak() : QuillHost::WeakRef<QuillHost::SceneObject>();
}

std::unique_ptr<QuillHost::Component> UIbarFollowGO::clone() const {
    auto copy = std::make_unique<UIbarFollowGO>();
    copy->tg_ = tg_;
    copy->screenPos = screenPos;
    return copy;
}

void UIbarFollowGO::update(float) {
    QuillHost::SceneObject* target = tg_.get();
    // Without a target the element stays where it was and screenPos keeps its last value.
    if (!target || target->isDestroyed()) return;
    QuillHost::Camera* camera = QuillHost::Camera::main(host());
    screenPos = camera ? camera->worldToScreenPoint(target->position()) : target->position();
    owner().setPosition({screenPos.x, screenPos.y, 0.f});
}

} // namespace QuillFrameWork
