#pragma once
// BeforeByKill: fires once when its own card starts dying.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject16 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject16"; }

    bool hasTrigger = false;

    void start() override;
    void stop() override;
    void CardObjectOnDeath(CardObject* card);
    void CardObjectOnDeathActionByPreview();

private:
    CardObject* followed_ = nullptr;
};
