/*
 * Tries to fire as soon as it starts and, if the check refuses, tries again when its own card
 * leaves the wait queue. Once the flag is set, later queue events are ignored.
 */
#include "skills/CardConditionObject3.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject3::start() {
    table_ = tableSlots();
    if (table_) table_->onCardObjectMoveFormWaitQueue.add(this, &CardConditionObject3::TableSlotsOnCardObjectMoveFormWaitQueue);
    // Comes after the subscription, so a refused first try still has the queue event to fall back
    // on.
    tryTrigger();
}

void CardConditionObject3::stop() {
    if (table_)
        table_->onCardObjectMoveFormWaitQueue.remove(this, &CardConditionObject3::TableSlotsOnCardObjectMoveFormWaitQueue);
    table_ = nullptr;
}

void CardConditionObject3::TableSlotsOnCardObjectMoveFormWaitQueue(CardObject* card) {
    if (card == cardObject() && !hasTrigger) tryTrigger();
}

void CardConditionObject3::tryTrigger() {
    CardObject* card = cardObject();
    if (!card || !checkExtraCondition(card, card, true)) return;
    hasTrigger = true;
    trigger(card, card);
}
