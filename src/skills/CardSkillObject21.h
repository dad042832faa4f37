#pragma once
// Clears the table: the dealing pool is emptied, the skill's own card leaves
// (death type Clear) and every other card in the rooms is shot down by an
// overkill projectile. The preview ends every room card on its preview numbers.
#include "skills/CardBaseSkillObject.h"

class CardSkillObject21 : public CardBaseSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject21"; }

    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;
    void triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                   SkillPara para) override;
    void triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

private:
    void clearTable();
    void clearTableByPreview();
};
