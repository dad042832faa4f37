#pragma once
// Makes a card absorb the next hit (it never holds more than one).
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject33 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject33"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
    void previewTo(CardObject& card, const SkillPara& para) override;
};
