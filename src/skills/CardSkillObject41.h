#pragma once
// The attack pierces through for value more points.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject41 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject41"; }

protected:
    void modify(CardAtkPara& para) override;
};
