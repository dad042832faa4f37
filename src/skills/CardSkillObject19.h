#pragma once
// Takes every skill of a card for its own card; a skill its own card has already
// is lost. Taking from its own card changes nothing.
#include "skills/CardCardEffectSkillObject.h"

class CardSkillObject19 : public CardCardEffectSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject19"; }

protected:
    void applyTo(CardObject& card, const SkillPara& para) override;
};
