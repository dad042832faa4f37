#pragma once
// Chooses the ending video (value) that a later ending desk plays; in a
// dealing desk the level moves on at once.
#include "skills/CardBaseSkillObject.h"

class CardSkillObject60 : public CardBaseSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject60"; }

    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

private:
    void chooseEnding();
};
