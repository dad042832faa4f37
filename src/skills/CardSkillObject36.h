#pragma once
// The attack splashes onto the neighbours for value more points.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject36 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject36"; }

protected:
    void modify(CardAtkPara& para) override;
};
