#pragma once
// The attack's point-cost flag is cleared.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject38 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject38"; }

protected:
    void modify(CardAtkPara& para) override;
};
