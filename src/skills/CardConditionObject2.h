#pragma once
// Drag_add: fires once after the first deal that follows a player action.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject2 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject2"; }

    bool canTrigger = false;

    void start() override;
    void stop() override;
    void TableSlotsOnCardObjectPrepareAutoAction();
    void TableSlotsOnDealActionOver();

private:
    TableSlots* table_ = nullptr;
};
