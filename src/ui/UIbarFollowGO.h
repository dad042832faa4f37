#pragma once
// Keeps an interface element over a scene object: every frame, while the
// target is there, the element moves to the target's screen position
// (depth 0). The main camera maps world to screen; without one, world and
// screen are the same (interface canvases).
#include "host/Component.h"
#include "host/Vector.h"
#include "host/WeakRef.h"

namespace QuillFrameWork {

class UIbarFollowGO : public QuillHost::Component {
public:
    QuillHost::Vector3 screenPos{};

    QuillHost::SceneObject* tg() const { return tg_.get(); }
    void setTg(QuillHost::SceneObject* target);

    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void update(float dt) override;

private:
    QuillHost::WeakRef<QuillHost::SceneObject> tg_;
};

} // namespace QuillFrameWork
