/*
 * Joins the arrow on screen to the cards a drag has recorded. The arrow asks two callbacks for its
 * target, and they answer from the dragged and touched cards held by the base aim. Turning on and
 * off passes through the base first, then the arrow.
 */
#include "battle_screen/FightAim.h"

#include "battle/CardObject.h"
#include "battle/MainCardProto.h"
#include "presentation/AimProto.h"

FightAim::FightAim(QuillFrameWork::AimProto& arrow) : arrow_(arrow) {
    // The arrow may outlive this aim (scene teardown order): it asks
    // through a weak pointer.
    std::weak_ptr<FightAim*> me = self_;
    arrow_.targetView = [me]() -> QuillHost::SceneObject* {
        auto alive = me.lock();
        if (!alive) return nullptr;
        const FightAim& aim = **alive;
        // The arrow gets no target while the drag is over its own card or over a card that is
        // already finished.
        if (!aim.touchCardObj || aim.touchCardObj == aim.dragCardObj || aim.touchCardObj->isOver) return nullptr;
        MainCardProto* view = aim.touchCardObj->mainCardProto;
        return view ? &view->owner() : nullptr;
    };
    arrow_.targetMark = [me]() -> std::string {
        auto alive = me.lock();
        if (!alive) return {};
        const FightAim& aim = **alive;
        if (!aim.touchCardObj || !aim.dragCardObj || aim.touchCardObj == aim.dragCardObj || aim.touchCardObj->isOver)
            return {};
        return std::string(CardObject::actionShapeMark(aim.dragCardObj->getCardEventType(aim.touchCardObj)));
    };
}

void FightAim::TurnOn(QuillHost::SceneObject* target, CardObject* card) {
    CardAim::TurnOn(target, card);
    // Without a card the base still records the call, but the arrow stays as it was, since it
    // needs the card's slot and type.
    if (!card) return;
    arrow_.TurnOn(target, card, card->slotName(), card->cardType());
}

void FightAim::TurnOff() {
    CardAim::TurnOff();
    arrow_.TurnOff();
}

void FightAim::aimAtTarget(bool onTarget) { arrow_.aimsAtTarget = onTarget; }
