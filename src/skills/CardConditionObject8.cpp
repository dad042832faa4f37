/*
 * Subscribes to the pre-attack event and its preview on each card the base class hands over. The
 * attacker and its target are passed on, so its own card need not take part in the attack.
 */
#include "skills/CardConditionObject8.h"

#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"

void CardConditionObject8::subscribeCard(CardObject& card) {
    card.onPreAtkAction.add(this, &CardConditionObject8::CardObjectOnPreAtkAction);
    card.onPreAtkActionByPreView.add(this, &CardConditionObject8::CardObjectOnPreAtkActionByPreView);
}

void CardConditionObject8::unsubscribeCard(CardObject& card) {
    // Must mirror the pairs added in subscribeCard, or a handler stays attached.
    card.onPreAtkAction.remove(this, &CardConditionObject8::CardObjectOnPreAtkAction);
    card.onPreAtkActionByPreView.remove(this, &CardConditionObject8::CardObjectOnPreAtkActionByPreView);
}

void CardConditionObject8::CardObjectOnPreAtkAction(CardAtkPara* para) {
    if (para) fire(para->sourceObject, para->targetObject, para);
}

void CardConditionObject8::CardObjectOnPreAtkActionByPreView(CardAtkPara* para) {
    if (para) preview(para->sourceObject, para->targetObject, para);
}
