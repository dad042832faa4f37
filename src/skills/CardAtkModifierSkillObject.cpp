/*
 * Puts the change to the attack in front of the four ways a skill can be triggered, then hands on
 * to the base class with the same arguments. All four share lastModified_, so one attack that
 * comes in several times in a row, once for each target card, is changed at the first call only.
 */
#include "skills/CardAtkModifierSkillObject.h"

#include "battle/CardAtkPara.h"

// Attack records live until the battle ends, so an address names one attack.
void CardAtkModifierSkillObject::modifyOnce(const SkillPara& para) {
    CardAtkPara* attack = atkParaOf(para);
    if (!attack || attack == lastModified_) return;
    // Noted before modify() runs, so a nested trigger with the same attack stops at the test
    // above.
    lastModified_ = attack;
    modify(*attack);
}

void CardAtkModifierSkillObject::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject,
                                                    Callback callBack, SkillPara para) {
    modifyOnce(para);
    CardBaseSkillObject::triggerSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardAtkModifierSkillObject::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    modifyOnce(para);
    CardBaseSkillObject::triggerSkillByObject(obj, std::move(callBack), para);
}

void CardAtkModifierSkillObject::triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject,
                                                           Callback callBack, SkillPara para) {
    modifyOnce(para);
    CardBaseSkillObject::triggerPreViewSkillByNone(sourceObject, targetObject, std::move(callBack), para);
}

void CardAtkModifierSkillObject::triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara para) {
    modifyOnce(para);
    CardBaseSkillObject::triggerPreViewSkillByObject(obj, std::move(callBack), para);
}
