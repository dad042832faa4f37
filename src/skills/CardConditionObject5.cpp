/*
 * Fires on the death event of each card the base class subscribes, with its own card as source and
 * the dead card as target. A list of card pointers keeps one card from firing twice between
 * starts.
 */
#include "skills/CardConditionObject5.h"

#include "battle/CardObject.h"
#include <algorithm>

void CardConditionObject5::start() {
    hasTriggerObjList.clear();
    CardAllCardsConditionObject::start();
}

void CardConditionObject5::subscribeCard(CardObject& card) {
    card.onDeathAction.add(this, &CardConditionObject5::CardObjectOnDeathAction);
}

void CardConditionObject5::unsubscribeCard(CardObject& card) {
    card.onDeathAction.remove(this, &CardConditionObject5::CardObjectOnDeathAction);
}

void CardConditionObject5::CardObjectOnDeathAction(CardObject* card) {
    CardObject* own = cardObject();
    if (!own || !checkExtraCondition(own, card, true)) return;
    if (std::find(hasTriggerObjList.begin(), hasTriggerObjList.end(), card) != hasTriggerObjList.end()) return;
    // Recorded before the trigger, so the same death raised again during the skill is already
    // known.
    hasTriggerObjList.push_back(card);
    trigger(own, card);
}
