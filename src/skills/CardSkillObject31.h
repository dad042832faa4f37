/*
 * Declares an attack modifier: its one effect is the change modify makes to the order.
 */
#pragma once
// The attack ignores defence.
#include "skills/CardAtkModifierSkillObject.h"

class CardSkillObject31 : public CardAtkModifierSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject31"; }

protected:
    void modify(CardAtkPara& para) override;
};
