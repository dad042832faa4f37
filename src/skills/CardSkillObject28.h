#pragma once
// The attack makes the card it hits strike the heart back.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject28 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject28"; }

protected:
    void modify(CardAtkPara& para) override;
};
