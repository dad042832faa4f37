#pragma once
// Hands the pointer events of its object to game code. Only kinds with a
// subscriber are taken, so an unused kind still reaches the objects above
// (a listener for clicks does not stop a scroll view's drag). Derived
// components may override onPointer to handle kinds themselves.
#include "host/Component.h"
#include "core/Event.h"

#include <array>

namespace QuillHost {

class PointerListener : public Component {
public:
    using PointerEvent = QuillFrameWork::Event<const PointerEventData&>;

    PointerEvent onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick;
    PointerEvent onBeginDrag, onDrag, onEndDrag, onDrop, onScroll;

    PointerEvent& eventFor(PointerEventKind kind);
    const PointerEvent& eventFor(PointerEventKind kind) const;

    bool handlesPointer(PointerEventKind kind) const override;
    void onPointerEvent(PointerEventKind kind, PointerEventData& data) override;
    std::unique_ptr<Component> clone() const override { return std::make_unique<PointerListener>(); }
};

} // namespace QuillHost
