#pragma once
// Effect type 10: no effect of its own; firing it still pays its cost and flashes
// its name.
#include "skills/CardBaseSkillObject.h"

class CardSkillObject10 : public CardBaseSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject10"; }
};
