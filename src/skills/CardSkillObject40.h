#pragma once
// Gives a card one use that costs no layer and starts its clock again.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject40 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject40"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
