/*
 * Passes each card the table reports destroyed to the skill as target, with its own card as
 * source. The table is remembered at start so stop leaves the same one.
 */
#include "skills/CardConditionObject6.h"

#include "battle/CardObject.h"
#include "battle/TableSlots.h"

void CardConditionObject6::start() {
    table_ = tableSlots();
    if (table_) table_->onDestroyCardObjectAction.add(this, &CardConditionObject6::TableSlotsOnDestroyCardObjectAction);
}

void CardConditionObject6::stop() {
    if (table_) table_->onDestroyCardObjectAction.remove(this, &CardConditionObject6::TableSlotsOnDestroyCardObjectAction);
    table_ = nullptr;
}

void CardConditionObject6::TableSlotsOnDestroyCardObjectAction(CardObject* eaten) { fire(cardObject(), eaten); }
