/*
 * Reacts to the general add event and to moves out of the wait queue, both through one routine,
 * with its own card as source and the arrival as target. Its own place in the queue is not tested,
 * so a waiting card can react too.
 */
#include "skills/CardConditionObject7.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject7::start() {
    table_ = tableSlots();
    if (!table_) return;
    table_->onAddCardObject.add(this, &CardConditionObject7::TableSlotsOnAddCardObject);
    table_->onCardObjectMoveFormWaitQueue.add(this, &CardConditionObject7::TableSlotsOnCardObjectMoveFormWaitQueue);
}

void CardConditionObject7::stop() {
    if (!table_) return;
    table_->onAddCardObject.remove(this, &CardConditionObject7::TableSlotsOnAddCardObject);
    table_->onCardObjectMoveFormWaitQueue.remove(this, &CardConditionObject7::TableSlotsOnCardObjectMoveFormWaitQueue);
    table_ = nullptr;
}

void CardConditionObject7::TableSlotsOnAddCardObject(CardObject* card) { cardArrived(card); }

void CardConditionObject7::TableSlotsOnCardObjectMoveFormWaitQueue(CardObject* card) { cardArrived(card); }

void CardConditionObject7::cardArrived(CardObject* card) {
    CardObject* own = cardObject();
    if (!own || !card || card == own) return;
    // An own card at PrepareOver or beyond, without numbers or at life 0 stays silent, and the
    // arrival is not counted because the extra check comes later.
    if (own->state() >= CardObjectStatus::PrepareOver || !own->activeData || own->activeData->cardLife() == 0) return;
    if (checkExtraCondition(own, card, true)) trigger(own, card);
}
