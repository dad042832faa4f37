/*
 * Keeps one optional handler per touch event type and passes the host's pointer and selection
 * events on to it. slotFor() ties a type to its member, and setting, removing and looking up all
 * go through it. Pointer events are first translated by slotOf(), then raise() calls the handler
 * if one is set. handlesPointer() answers from the same translation, so what the listener claims
 * to handle follows from the handlers set at that moment.
 */
#include "ui/EventTriggerListener.h"

#include "host/PointerEventData.h"
#include "host/SceneObject.h"

namespace QuillFrameWork {

using QuillHost::PointerEventData;
using QuillHost::PointerEventKind;

EventTriggerListener* EventTriggerListener::Get(QuillHost::SceneObject* object) {
    // A null object gives null. Otherwise an existing listener is returned, so handlers set by
    // different callers end up on the same component.
    if (!object) return nullptr;
    if (auto* listener = object->getComponent<EventTriggerListener>()) return listener;
    return object->addComponent<EventTriggerListener>();
}

std::unique_ptr<TouchHandle>* EventTriggerListener::slotFor(EnumTouchEventType type) {
    switch (type) {
    case EnumTouchEventType::OnClick: return &onClick;
    case EnumTouchEventType::OnDoubleClick: return &onDoubleClick;
    case EnumTouchEventType::OnDown: return &onDown;
    case EnumTouchEventType::OnUp: return &onUp;
    case EnumTouchEventType::OnEnter: return &onEnter;
    case EnumTouchEventType::OnExit: return &onExit;
    case EnumTouchEventType::OnSelect: return &onSelect;
    case EnumTouchEventType::OnUpdateSelect: return &onUpdateSelect;
    case EnumTouchEventType::OnDeSelect: return &onDeSelect;
    case EnumTouchEventType::OnDrag: return &onDrag;
    case EnumTouchEventType::OnDragEnd: return &onDragEnd;
    case EnumTouchEventType::OnDrop: return &onDrop;
    case EnumTouchEventType::OnScroll: return &onScroll;
    case EnumTouchEventType::OnMove: return &onMove;
    }
    // Reached only by a number outside the listed types; callers have to check for null.
    return nullptr;
}

const std::unique_ptr<TouchHandle>* EventTriggerListener::slotFor(EnumTouchEventType type) const {
    // Reuses the one switch above. The cast only serves the lookup: nothing is changed, and the
    // result is const again.
    return const_cast<EventTriggerListener*>(this)->slotFor(type);
}

void EventTriggerListener::SetEventHandle(EnumTouchEventType type, OnTouchEventHandle handler, ValueList params) {
    auto* slot = slotFor(type);
    if (!slot) return;
    // The TouchHandle is made on first use and kept; setting a handler again goes to the same
    // object.
    if (!*slot) *slot = std::make_unique<TouchHandle>();
    (*slot)->SetHandle(std::move(handler), std::move(params));
}

void EventTriggerListener::RemoveAllHandle() {
    // Counts through the types by number, so they must run from 0 to SlotCount - 1 without gaps.
    for (int i = 0; i < SlotCount; ++i) RemoveHandle(static_cast<EnumTouchEventType>(i));
}

void EventTriggerListener::RemoveHandle(EnumTouchEventType type) {
    auto* slot = slotFor(type);
    // The handler is dropped but the TouchHandle stays in its slot. A slot that is not null may
    // therefore be empty, which is why raise() and handlesPointer() also ask isSet().
    if (slot && *slot) (*slot)->DestoryHandle();
}

TouchHandle* EventTriggerListener::GetHandle(EnumTouchEventType type) const {
    auto* slot = slotFor(type);
    return slot ? slot->get() : nullptr;
}

void EventTriggerListener::raise(EnumTouchEventType type, const PointerEventData& data) {
    TouchHandle* handle = GetHandle(type);
    if (handle && handle->isSet()) handle->CallEventHandle(gameObject(), data);
}

// The selection events have no pointer behind them, so their handlers receive a default
// PointerEventData.
void EventTriggerListener::OnSelect() { raise(EnumTouchEventType::OnSelect, {}); }
void EventTriggerListener::OnUpdateSelected() { raise(EnumTouchEventType::OnUpdateSelect, {}); }
void EventTriggerListener::OnDeselect() { raise(EnumTouchEventType::OnDeSelect, {}); }
void EventTriggerListener::OnMove() { raise(EnumTouchEventType::OnMove, {}); }

// On false the type is left unset, so callers may read it only after a true result.
bool EventTriggerListener::slotOf(PointerEventKind kind, EnumTouchEventType& type) {
    switch (kind) {
    case PointerEventKind::Click: type = EnumTouchEventType::OnClick; return true;
    case PointerEventKind::Down: type = EnumTouchEventType::OnDown; return true;
    case PointerEventKind::Up: type = EnumTouchEventType::OnUp; return true;
    case PointerEventKind::Enter: type = EnumTouchEventType::OnEnter; return true;
    case PointerEventKind::Exit: type = EnumTouchEventType::OnExit; return true;
    // A drag must begin here to be sent here.
    case PointerEventKind::BeginDrag:
    // BeginDrag shares the slot of Drag: a listener with just an OnDrag handler answers yes to
    // BeginDrag in handlesPointer().
    case PointerEventKind::Drag: type = EnumTouchEventType::OnDrag; return true;
    case PointerEventKind::EndDrag: type = EnumTouchEventType::OnDragEnd; return true;
    case PointerEventKind::Drop: type = EnumTouchEventType::OnDrop; return true;
    case PointerEventKind::Scroll: type = EnumTouchEventType::OnScroll; return true;
    }
    return false;
}

bool EventTriggerListener::handlesPointer(PointerEventKind kind) const {
    EnumTouchEventType type;
    if (!slotOf(kind, type)) return false;
    TouchHandle* handle = GetHandle(type);
    return handle && handle->isSet();
}

void EventTriggerListener::onPointerEvent(PointerEventKind kind, PointerEventData& data) {
    // The start of a drag is claimed but not reported. Without this line the OnDrag handler would
    // be called once for BeginDrag and again for the first Drag.
    if (kind == PointerEventKind::BeginDrag) return;
    EnumTouchEventType type;
    if (slotOf(kind, type)) raise(type, data);
}

} // namespace QuillFrameWork
