#pragma once
// Trigger type 10: its own card is about to attack.
#include "skills/CardOwnAtkEventConditionObject.h"

class CardConditionObject10 : public CardOwnAtkEventConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject10"; }

    CardConditionObject10();
};
