#pragma once
// Raises the point by value; a fresh layer starts at the new point.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject15 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject15"; }

protected:
    bool reachesBoth() const override { return true; }
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
