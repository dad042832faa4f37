#pragma once
// Base of the widgets that take input: buttons, toggles, drop-down lists.
// Tracks hover and press for drawing, and can hold the host's selection.
#include "host/Component.h"

namespace QuillHost {

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    // Interactable here and in every fade group above.
    bool isInteractable() const;
    bool isHighlighted() const { return highlighted_; }
    bool isPressed() const { return pressed_; }
    // Makes this the selected widget (keyboard and game-pad focus).
    void select();
    bool isSelected() const;

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    void readFields(FieldReader& fields) override;

protected:
    virtual void onClicked(PointerEventData& data) { (void)data; }
    void copySelectableTo(Selectable& other) const { other.interactable_ = interactable_; }
    void onDisable() override { highlighted_ = pressed_ = false; }

private:
    bool interactable_ = true;
    bool highlighted_ = false;
    bool pressed_ = false;
};

} // namespace QuillHost
