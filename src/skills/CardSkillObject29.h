#pragma once
// The attack hits value points harder.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject29 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject29"; }

protected:
    void modify(CardAtkPara& para) override;
};
