/*
 * Declares an effect with a real and a preview side: applyTo changes the card's active data,
 * previewTo the separate preview data.
 */
#pragma once
// Takes value layers.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject23 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject23"; }

protected:
    bool reachesBoth() const override { return true; }
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
