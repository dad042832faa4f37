#pragma once
// Lets the player pick a demo card up with the mouse, carry it and put it
// down on a free place (an object tagged "DemoSlot"); dropped anywhere
// else it slides back to where it came from. All through the host's pointer
// events, the way the real card views are driven.
#include "host/Component.h"
#include "host/Vector.h"

namespace QuillApp {

class DemoDrag : public QuillHost::Component {
public:
    bool handlesPointer(QuillHost::PointerEventKind kind) const override;
    void onPointerEvent(QuillHost::PointerEventKind kind, QuillHost::PointerEventData& data) override;
    std::unique_ptr<QuillHost::Component> clone() const override { return std::make_unique<DemoDrag>(); }

    bool isCarried() const { return carried_; }

private:
    void pickUp();
    void carry(const QuillHost::PointerEventData& data);
    void putDown(const QuillHost::PointerEventData& data);
    QuillHost::SceneObject* freeSlotAt(QuillHost::Vector2 point) const;

    bool carried_ = false;
    QuillHost::Vector3 home_;
    QuillHost::Vector3 restScale_{1.f, 1.f, 1.f};
    QuillHost::Vector3 restAngles_;
};

} // namespace QuillApp
