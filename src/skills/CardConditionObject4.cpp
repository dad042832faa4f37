/*
 * Fires with its own card as source and the arriving card as target. Two table events, an ordinary
 * add and a move out of the wait queue, meet in one routine that first tests whether its own card
 * may react.
 */
#include "skills/CardConditionObject4.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject4::start() {
    table_ = tableSlots();
    if (!table_) return;
    table_->onAddCardObjectByNormal.add(this, &CardConditionObject4::TableSlotsOnAddCardObjectByNormal);
    table_->onCardObjectMoveFormWaitQueue.add(this, &CardConditionObject4::TableSlotsOnCardObjectMoveFormWaitQueue);
}

void CardConditionObject4::stop() {
    if (!table_) return;
    table_->onAddCardObjectByNormal.remove(this, &CardConditionObject4::TableSlotsOnAddCardObjectByNormal);
    table_->onCardObjectMoveFormWaitQueue.remove(this, &CardConditionObject4::TableSlotsOnCardObjectMoveFormWaitQueue);
    table_ = nullptr;
}

void CardConditionObject4::TableSlotsOnAddCardObjectByNormal(CardObject* card) { cardArrived(card); }

void CardConditionObject4::TableSlotsOnCardObjectMoveFormWaitQueue(CardObject* card) { cardArrived(card); }

void CardConditionObject4::cardArrived(CardObject* card) {
    CardObject* own = cardObject();
    if (!own || !card || card == own) return;
    // A waiting card does not react to arrivals, even though it is already subscribed.
    if (own->isInWaitQueue) return;
    // These tests come before the extra check, so arrivals seen by a card that is finishing or has
    // no life left do not add to its condition count.
    if (own->state() >= CardObjectStatus::PrepareOver || !own->activeData || own->activeData->cardLife() == 0) return;
    if (checkExtraCondition(own, card, true)) trigger(own, card);
}
