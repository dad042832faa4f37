#pragma once
// Drag_instead: the skill is what a body card does when dropped on a target;
// the card asks through getCardEventType and fires the skill itself.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject1 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject1"; }

    CardEventType getCardEventType(CardObject* targetObj) override;
};
