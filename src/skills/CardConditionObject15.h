#pragma once
// ByHurt: its own card has been hurt.
#include "skills/CardOwnAtkEventConditionObject.h"

class CardConditionObject15 : public CardOwnAtkEventConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject15"; }

    CardConditionObject15();
};
