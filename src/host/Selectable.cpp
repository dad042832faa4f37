/*
 * Tracks hover and press from pointer events and passes clicks on to onClicked. The selection is
 * kept by the host's pointer, not here, so selecting another object deselects this one without any
 * call to it.
 */
#include "host/Selectable.h"

#include "host/FadeGroup.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"

namespace QuillHost {

bool Selectable::isInteractable() const { return interactable_ && FadeGroup::interactableAt(owner()); }

void Selectable::select() { host().pointer().setSelected(gameObject()); }

bool Selectable::isSelected() const { return host().pointer().selected() == gameObject(); }

bool Selectable::handlesPointer(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Enter:
    case PointerEventKind::Exit:
    case PointerEventKind::Down:
    case PointerEventKind::Up:
    case PointerEventKind::Click: return true;
    default: return false;
    }
}

void Selectable::onPointerEvent(PointerEventKind kind, PointerEventData& data) {
    switch (kind) {
    case PointerEventKind::Enter: highlighted_ = true; break;
    // Leaving also ends the press, so dragging off the object does not leave it looking held down.
    case PointerEventKind::Exit: highlighted_ = pressed_ = false; break;
    case PointerEventKind::Down:
        if (isInteractable()) {
            pressed_ = true;
            select();
        }
        break;
    case PointerEventKind::Up: pressed_ = false; break;
    case PointerEventKind::Click:
        // Asked again at the click, since the object or a fade group may have been disabled after
        // the press.
        if (isInteractable()) onClicked(data);
        break;
    default: break;
    }
}

void Selectable::readFields(FieldReader& fields) {
    Component::readFields(fields);
    interactable_ = fields.flag("interactable", interactable_);
}

} // namespace QuillHost
