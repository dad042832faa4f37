#pragma once
// Puts a new card into a card's slot, replacing it: of the event source's
// record with effect target None, otherwise of the skill's own card's record.
#include "skills/CardBaseSkillObject.h"

class CardSkillObject39 : public CardBaseSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject39"; }

    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

private:
    void copyInto(CardObject* model, CardObject* place);
};
