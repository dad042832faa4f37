#pragma once
// Turns a card's clock back by value player actions.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject14 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject14"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
