#pragma once
// Gives a card the skill of record eftValue1 with value eftValue2; a card that has
// that skill already keeps it unchanged.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject17 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject17"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
};
