/*
 * Declares the counterpart of the defence gain, with the same split between real and preview
 * numbers and the opposite sign.
 */
#pragma once
// Takes value defence.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject25 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject25"; }

protected:
    bool reachesBoth() const override { return true; }
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
