#pragma once
// DoAtk: its own card's rounds are used up.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject11 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject11"; }

    void start() override;
    void stop() override;
    void CardObjectOnRoundOverAction();

private:
    CardObject* followed_ = nullptr;
};
