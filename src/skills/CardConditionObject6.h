#pragma once
// AnyByEat: fires when the mouth has eaten a card.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject6 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject6"; }

    void start() override;
    void stop() override;
    void TableSlotsOnDestroyCardObjectAction(CardObject* eaten);

private:
    TableSlots* table_ = nullptr;
};
