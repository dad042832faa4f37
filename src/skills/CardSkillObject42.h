#pragma once
// Poisons a card: a PoisonBuffObject that hurts it for value at each of its next
// two round-overs.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject42 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject42"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
};
