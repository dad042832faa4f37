#pragma once
// ByKill: fires once when its own card leaves the table.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject17 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject17"; }

    bool hasTrigger = false;

    void start() override;
    void stop() override;
    void CardObjectOnDeath(CardObject* card);
    void CardObjectOnDeathActionByPreview();

private:
    CardObject* followed_ = nullptr;
};
