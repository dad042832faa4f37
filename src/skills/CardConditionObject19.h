#pragma once
// Trigger type 19: damage is about to be applied to its own card.
#include "skills/CardOwnAtkEventConditionObject.h"

class CardConditionObject19 : public CardOwnAtkEventConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject19"; }

    CardConditionObject19();
};
