/*
 * Declares an effect whose real side also notifies the card's view, while its preview side changes
 * nothing but the preview numbers.
 */
#pragma once
// Adds value defence.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject24 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject24"; }

protected:
    bool reachesBoth() const override { return true; }
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
