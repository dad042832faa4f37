#pragma once
// Trigger type AnyAction: listens to nothing and never fires; the skill can
// still be fired as part of a body card's skill list.
#include "skills/CardBaseConditionObject.h"

class CardConditionObject99 : public CardBaseConditionObject {
public:
    std::string typeName() const override { return "CardConditionObject99"; }
};
