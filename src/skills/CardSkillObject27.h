#pragma once
// Exactly as effect type 26 (raises a card's skill values by value); the
// tables name both.
#include "skills/CardSkillObject26.h"

class CardSkillObject27 : public CardSkillObject26 {
public:
    std::string typeName() const override { return "CardSkillObject27"; }
};
