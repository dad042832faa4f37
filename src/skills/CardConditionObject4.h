#pragma once
// AnyDeal: fires for each other card dealt onto the table (an ordinary birth) or
// moving up from a waiting place, while its own card rests on the table.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject4 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject4"; }

    void start() override;
    void stop() override;
    void TableSlotsOnAddCardObjectByNormal(CardObject* card);
    void TableSlotsOnCardObjectMoveFormWaitQueue(CardObject* card);

private:
    void cardArrived(CardObject* card);
    TableSlots* table_ = nullptr;
};
