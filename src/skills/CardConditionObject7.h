#pragma once
// Trigger type 7: fires for each other card added to the table in any way or
// moving up from a waiting place.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject7 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject7"; }

    void start() override;
    void stop() override;
    void TableSlotsOnAddCardObject(CardObject* card);
    void TableSlotsOnCardObjectMoveFormWaitQueue(CardObject* card);

private:
    void cardArrived(CardObject* card);
    TableSlots* table_ = nullptr;
};
