#pragma once
// An attack of value points that costs the attacker no layer: the event's
// source strikes its target (effect target None), or the skill's own card
// strikes the card it is given. Completion comes with the attack's callback.
#include "skills/CardBaseSkillObject.h"

class CardSkillObject13 : public CardBaseSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject13"; }

    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;
    void triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                   SkillPara para) override;
    void triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

private:
    void strike(CardObject* attacker, CardObject* defender, Callback callBack, bool preview);
};
