#pragma once
// ByDeal: fires once when its card reaches the table: at once for a card dealt
// onto a front place, on leaving the wait queue for one dealt behind.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject3 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject3"; }

    bool hasTrigger = false;

    void start() override;
    void stop() override;
    void TableSlotsOnCardObjectMoveFormWaitQueue(CardObject* card);

private:
    void tryTrigger();
    TableSlots* table_ = nullptr;
};
