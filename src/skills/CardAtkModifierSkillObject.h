#pragma once
// A skill that changes the attack that woke it (its condition hands the
// attack over as the extra argument), in real play and in previews alike.
// Without an attack it does nothing but still pays its cost. Where the skill
// lands does not matter: an attack is changed once per firing even when the
// effect target names several cards.
#include "skills/CardBaseSkillObject.h"

class CardAtkModifierSkillObject : public CardBaseSkillObject {
public:
    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;
    void triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                   SkillPara para) override;
    void triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

protected:
    virtual void modify(CardAtkPara& para) = 0;

private:
    void modifyOnce(const SkillPara& para);
    CardAtkPara* lastModified_ = nullptr;
};
