#pragma once
// DoHurt: its own card's attack has hurt its target.
#include "skills/CardOwnAtkEventConditionObject.h"

class CardConditionObject12 : public CardOwnAtkEventConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject12"; }

    CardConditionObject12();
};
