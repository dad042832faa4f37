/*
 * Gives each pointer event kind a fixed, printable name as a string literal, so the caller never
 * frees it.
 */
#include "host/PointerEventData.h"

namespace QuillHost {

const char* pointerEventKindName(PointerEventKind kind) {
    switch (kind) {
    case PointerEventKind::Enter: return "Enter";
    case PointerEventKind::Exit: return "Exit";
    case PointerEventKind::Down: return "Down";
    case PointerEventKind::Up: return "Up";
    case PointerEventKind::Click: return "Click";
    case PointerEventKind::BeginDrag: return "BeginDrag";
    case PointerEventKind::Drag: return "Drag";
    case PointerEventKind::EndDrag: return "EndDrag";
    case PointerEventKind::Drop: return "Drop";
    case PointerEventKind::Scroll: return "Scroll";
    }
    // Only a value outside the enumerators gets here; the result is still never null.
    return "?";
}

} // namespace QuillHost
