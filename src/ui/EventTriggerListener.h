#pragma once
// Hands the pointer and selection events of its object to one handler per
// kind. A kind whose slot is empty is not taken, so it still reaches the
// objects above (a hover handler does not swallow a scroll view's drag).
#include "core/GameVocabulary.h"
#include "host/Component.h"
#include "ui/TouchHandle.h"

#include <array>
#include <memory>

namespace QuillFrameWork {

class EventTriggerListener : public QuillHost::Component {
public:
    static constexpr int SlotCount = 14;

    // The object's listener, added if it has none.
    static EventTriggerListener* Get(QuillHost::SceneObject* object);

    // Creates the slot if needed and replaces its handler and params.
    void SetEventHandle(EnumTouchEventType type, OnTouchEventHandle handler, ValueList params = {});
    void RemoveAllHandle();
    void RemoveHandle(EnumTouchEventType type);
    // None until first set.
    TouchHandle* GetHandle(EnumTouchEventType type) const;

    // The selection side has no pointer behind it; the widget that gains,
    // keeps or loses the selection, or moves it, calls these.
    void OnSelect();
    void OnUpdateSelected();
    void OnDeselect();
    void OnMove();

    bool handlesPointer(QuillHost::PointerEventKind kind) const override;
    void onPointerEvent(QuillHost::PointerEventKind kind, QuillHost::PointerEventData& data) override;

    // Slots in declaration order: onClick, onDoubleClick, onDown, onEnter,
    // onExit, onUp, onSelect, onUpdateSelect, onDeSelect, onDrag,
    // onDragEnd, onDrop, onScroll, onMove.
    std::unique_ptr<TouchHandle> onClick, onDoubleClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect,
        onDeSelect, onDrag, onDragEnd, onDrop, onScroll, onMove;

protected:
    void raise(EnumTouchEventType type, const QuillHost::PointerEventData& data);

private:
    std::unique_ptr<TouchHandle>* slotFor(EnumTouchEventType type);
    const std::unique_ptr<TouchHandle>* slotFor(EnumTouchEventType type) const;
    static bool slotOf(QuillHost::PointerEventKind kind, EnumTouchEventType& type);
};

} // namespace QuillFrameWork
