#pragma once
// The aim of a drag: which card is being dragged and which card is under the
// pointer. The battle screen's aiming arrow draws it (TurnOn, TurnOff and
// the per-frame tracking belong to the arrow); the cards only record into it
// and read from it, so a drag works the same without any arrow on screen.
#include "core/Event.h"

namespace QuillHost {
class SceneObject;
}
class CardObject;

class CardAim {
public:
    virtual ~CardAim() = default;

    CardObject* touchCardObj = nullptr;
    CardObject* dragCardObj = nullptr;
    QuillFrameWork::Event<> onPointerEnterAction;
    QuillFrameWork::Event<> onPointerLeaveAction;

    // Shows the arrow from the target place, coloured for the card's slot.
    virtual void TurnOn(QuillHost::SceneObject* target, CardObject* card) {
        (void)target;
        (void)card;
        isRunning = true;
    }
    virtual void TurnOff() { isRunning = false; }
    // Keys and the game pad hold a card without a pointer: the arrow points
    // at the card under focus rather than at the pointer.
    virtual void aimAtTarget(bool onTarget) { (void)onTarget; }

    void addPointerCardObj(CardObject* card) {
        touchCardObj = card;
        onPointerEnterAction.invoke();
    }
    // Forgets the card under the pointer if it is this one.
    void removeCardObj(CardObject* card) {
        if (touchCardObj != card) return;
        touchCardObj = nullptr;
        onPointerLeaveAction.invoke();
    }
    void pointerLeaveAction() { onPointerLeaveAction.invoke(); }
    CardObject* getTargetCardObject() const { return touchCardObj; }

    void addDragCardObj(CardObject* card) { dragCardObj = card; }
    void removeDragCardObj(CardObject* card) {
        if (dragCardObj == card) dragCardObj = nullptr;
    }
    CardObject* getDragObj() const { return dragCardObj; }

    bool isRunning = false;
};
