#pragma once
// Exactly as effect type 26: raises a card's skill values by value.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject27 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject27"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
};
