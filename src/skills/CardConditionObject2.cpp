/*
 * Works in two steps on table events: the prepare-auto event arms a flag, and the next deal-over
 * event spends it by firing. A deal with no arming event before it does nothing, and each later
 * arming allows another firing.
 */
#include "skills/CardConditionObject2.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject2::start() {
    table_ = tableSlots();
    if (!table_) return;
    table_->onCardObjectPrepareAutoAction.add(this, &CardConditionObject2::TableSlotsOnCardObjectPrepareAutoAction);
    table_->onDealActionOver.add(this, &CardConditionObject2::TableSlotsOnDealActionOver);
}

void CardConditionObject2::stop() {
    if (!table_) return;
    table_->onCardObjectPrepareAutoAction.remove(this, &CardConditionObject2::TableSlotsOnCardObjectPrepareAutoAction);
    table_->onDealActionOver.remove(this, &CardConditionObject2::TableSlotsOnDealActionOver);
    table_ = nullptr;
}

void CardConditionObject2::TableSlotsOnCardObjectPrepareAutoAction() {
    CardObject* card = cardObject();
    // A card still waiting is not armed, so the deal that follows cannot fire it.
    if (card && !card->isInWaitQueue) canTrigger = true;
}

void CardConditionObject2::TableSlotsOnDealActionOver() {
    CardObject* card = cardObject();
    if (!canTrigger || !card || card->state() >= CardObjectStatus::PrepareOver) return;
    // A failed check keeps the flag for the next deal.
    if (!checkExtraCondition(card, card, true)) return;
    // Disarmed before the trigger, so a deal that ends while the skill runs does not fire it
    // again.
    canTrigger = false;
    trigger(card, card);
}
