#pragma once
// The attack becomes an area attack.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject35 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject35"; }

protected:
    void modify(CardAtkPara& para) override;
};
