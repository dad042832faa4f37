/*
 * Hooks the real and preview hurt events of each card the base class hands to it. The real path
 * checks and triggers in separate calls because the two take different sources, while the preview
 * path passes one pair.
 */
#include "skills/CardConditionObject24.h"

#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"

void CardConditionObject24::subscribeCard(CardObject& card) {
    card.onHurtAction.add(this, &CardConditionObject24::CardObjectOnHurtAction);
    card.onHurtActionByPreView.add(this, &CardConditionObject24::CardObjectOnHurtActionByPreView);
}

void CardConditionObject24::unsubscribeCard(CardObject& card) {
    card.onHurtAction.remove(this, &CardConditionObject24::CardObjectOnHurtAction);
    card.onHurtActionByPreView.remove(this, &CardConditionObject24::CardObjectOnHurtActionByPreView);
}

void CardConditionObject24::CardObjectOnHurtAction(CardAtkPara* para) {
    // With A hitting B, the check sees B and B, but the trigger receives A and B.
    if (para && checkExtraCondition(para->targetObject, para->targetObject, true))
        trigger(para->sourceObject, para->targetObject, para);
}

void CardConditionObject24::CardObjectOnHurtActionByPreView(CardAtkPara* para) {
    if (para) preview(para->sourceObject, para->targetObject, para);
}
