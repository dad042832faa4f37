#pragma once
// Raises a card's skill values by value: its first skill of record eftValue1, or,
// with eftValue1 0, every skill (this one too when it is on that card).
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject26 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject26"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
};
