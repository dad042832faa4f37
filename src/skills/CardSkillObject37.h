#pragma once
// The attack wears defence down by what it absorbs.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject37 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject37"; }

protected:
    void modify(CardAtkPara& para) override;
};
