#pragma once
// A skill whose effect is a change to cards that completes at once: with
// effect target None it reaches the event's target (or, for some classes,
// its source and then its target); otherwise the one card it is given. The
// preview version, where a class has one, changes preview numbers only.
#include "skills/CardBaseSkillObject.h"

class CardCardEffectSkillObject : public CardBaseSkillObject {
public:
    void triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                            SkillPara para) override;
    void triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;
    void triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                   SkillPara para) override;
    void triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) override;

protected:
    // With target None: true for "source, then target", false for "target".
    virtual bool reachesBoth() const { return false; }
    virtual void applyTo(CardObject& card, const SkillPara& para) = 0;
    // The preview change; none by default.
    virtual void previewTo(CardObject&, const SkillPara&) {}

private:
    std::vector<CardObject*> reached(CardObject* sourceObject, CardObject* targetObject) const;
};
