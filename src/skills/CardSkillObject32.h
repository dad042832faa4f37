#pragma once
// The attack hits value more times.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject32 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject32"; }

protected:
    void modify(CardAtkPara& para) override;
};
