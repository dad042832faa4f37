#pragma once
// Takes from a card its skill of record eftValue1.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject18 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject18"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
};
