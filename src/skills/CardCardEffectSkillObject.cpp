/*
 * Applies a skill's change to cards and reports completion in the same call. The four trigger
 * overrides share one pattern: find the cards, run applyTo or previewTo on them, then let the base
 * class run the callback, so the cost is paid after the change.
 */
#include "skills/CardCardEffectSkillObject.h"

#include "skills/SkillEffects.h"

std::vector<CardObject*> CardCardEffectSkillObject::reached(CardObject* sourceObject, CardObject* targetObject) const {
    if (reachesBoth()) return SkillEffects::bothCards(sourceObject, targetObject);
    // Without a target the list is empty: nothing changes, but the callback still runs and the
    // firing completes.
    if (targetObject) return {targetObject};
    return {};
}

void CardCardEffectSkillObject::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject,
                                                   Callback callBack, SkillPara para) {
    for (CardObject* card : reached(sourceObject, targetObject)) applyTo(*card, para);
    CardBaseSkillObject::triggerSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardCardEffectSkillObject::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    if (obj) applyTo(*obj, para);
    CardBaseSkillObject::triggerSkillByObject(obj, std::move(callBack), para);
}

void CardCardEffectSkillObject::triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject,
                                                          Callback callBack, SkillPara para) {
    // Classes that keep the default previewTo change nothing here, yet still report completion.
    for (CardObject* card : reached(sourceObject, targetObject)) previewTo(*card, para);
    CardBaseSkillObject::triggerPreViewSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardCardEffectSkillObject::triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    if (obj) previewTo(*obj, para);
    CardBaseSkillObject::triggerPreViewSkillByObject(obj, std::move(callBack), para);
}
