#pragma once
// Lowers the point by value; a fresh layer starts at the new point.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject16 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject16"; }

protected:
    bool reachesBoth() const override { return true; }
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
