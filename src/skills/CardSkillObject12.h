#pragma once
// Heals a card by value (the event's source with effect target None) and
// reports completion when the heal has been shown. The preview shows the
// heal on the preview numbers and the heal mark.
#include "skills/CardBaseSkillObject.h"

class CardSkillObject12 : public CardBaseSkillObject {
public:
    std::string typeName() const override { return "CardSkillObject12"; }

    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;
    void triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                   SkillPara para) override;
    void triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

private:
    void cureCard(CardObject* card, Callback callBack, bool preview);
};
