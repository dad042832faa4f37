#include "battle/NPCCardObject.h"

#include "battle/TableSlots.h"
#include "battle/BattleScreen.h"
#include "data/CardData.h"

void NPCCardObject::runCardAction() {
    CardObject::runCardAction();
    int talk = cardData ? cardData->talkingEventID : 0;
    // Without a talk (or anyone to hold it) the NPC leaves at once.
    if (talk == 0 || !fightUI || !fightUI->npcTalkingEvent) {
        tryCardActionOver(true);
        return;
    }
    isInTalking = true;
    fightUI->npcTalkingEvent(talk, mainCardProto);
}

void NPCCardObject::updateCardAction(float) {
    if (!isInTalking || (fightUI && fightUI->isInTalking)) return;
    isInTalking = false;
    if (activeData) activeData->forceOver = true;
    tryCardActionOver(true);
}

void NPCCardObject::tryCardActionOver(bool) {
    // Whatever ends the action, the talk is one player action and the NPC
    // leaves with its reward offered.
    if (ended_) return;
    ended_ = true;
    isInTalking = false;
    if (activeData) {
        // Down to the last layer first, so that no layer is left with a point.
        if (activeData->cardLife() > 1) activeData->setLife(1);
        activeData->setPoint(0);
        activeData->setLife(0);
    }
    checkOverActionByPoint();
    tryEnterPrepareOver(CardDeathType::Normal);
    if (tableSlots) tableSlots->prepareAddPlayerAction();
}
