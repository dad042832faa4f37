/*
 * Ties each pointer event kind to one of the listener's event objects. The question whether a kind
 * is handled and its delivery both go through the same lookup, so they agree on the event.
 */
#include "host/PointerListener.h"

namespace QuillHost {

PointerListener::PointerEvent& PointerListener::eventFor(PointerEventKind kind) {
    // Casting const away is sound here: this overload runs only on a non-const listener.
    return const_cast<PointerEvent&>(static_cast<const PointerListener*>(this)->eventFor(kind));
}

const PointerListener::PointerEvent& PointerListener::eventFor(PointerEventKind kind) const {
    switch (kind) {
    case PointerEventKind::Enter: return onPointerEnter;
    case PointerEventKind::Exit: return onPointerExit;
    case PointerEventKind::Down: return onPointerDown;
    case PointerEventKind::Up: return onPointerUp;
    case PointerEventKind::Click: return onPointerClick;
    case PointerEventKind::BeginDrag: return onBeginDrag;
    case PointerEventKind::Drag: return onDrag;
    case PointerEventKind::EndDrag: return onEndDrag;
    case PointerEventKind::Drop: return onDrop;
    case PointerEventKind::Scroll: return onScroll;
    }
    // A value outside the enumerators falls back to the click event, as a reference must name some
    // object.
    return onPointerClick;
}

bool PointerListener::handlesPointer(PointerEventKind kind) const { return !eventFor(kind).empty(); }

void PointerListener::onPointerEvent(PointerEventKind kind, PointerEventData& data) { eventFor(kind).invoke(data); }

} // namespace QuillHost
