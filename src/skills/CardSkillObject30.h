#pragma once
// The attacker keeps its layer after the attack.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject30 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject30"; }

protected:
    void modify(CardAtkPara& para) override;
};
