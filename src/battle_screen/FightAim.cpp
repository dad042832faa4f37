#include "battle_screen/FightAim.h"

#include "battle/CardObject.h"
#include "presentation/AimProto.h"

void FightAim::TurnOn(QuillHost::SceneObject* target, CardObject* card) {
    CardAim::TurnOn(target, card);
    if (!card) return;
    arrow_.TurnOn(target, card, card->slotName(), card->cardType());
}

void FightAim::TurnOff() {
    CardAim::TurnOff();
    arrow_.TurnOff();
}
