#pragma once
// Ends a card at once: its life is set to 0 and its last layer used up.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject20 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject20"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
