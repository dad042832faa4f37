#pragma once
// ByAtk: its own card is about to be attacked.
#include "skills/CardOwnAtkEventConditionObject.h"

class CardConditionObject14 : public CardOwnAtkEventConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject14"; }

    CardConditionObject14();
};
