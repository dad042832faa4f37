/*
 * Routes the four triggers into strike, which needs an attacker, a defender and a preview flag.
 * The attack itself is carried out by the attacking card, so this class only picks who strikes
 * whom and passes value() as the points.
 */
#include "skills/CardSkillObject13.h"

#include "battle/CardObject.h"

void CardSkillObject13::strike(CardObject* attacker, CardObject* defender, Callback callBack, bool preview) {
    // Without an attacker nothing is struck, but the callback still runs so the caller is not left
    // waiting.
    if (!attacker) {
        if (callBack) callBack();
        return;
    }
    if (preview) {
        // The preview attack gets nullptr as its callback because the next line runs the real one;
        // passing both would complete the skill twice.
        attacker->triggerAtkActionBySkillByPreview(defender, value(), nullptr, false);
        if (callBack) callBack();
        return;
    }
    attacker->triggerAtkActionBySkill(defender, value(), std::move(callBack), false);
}

void CardSkillObject13::triggerSkillByNone(CardObject* sourceObject, CardObject* targetObject, Callback callBack,
                                           SkillPara) {
    strike(sourceObject, targetObject, std::move(callBack), false);
}

void CardSkillObject13::triggerSkillByObject(CardObject* obj, Callback callBack, SkillPara) {
    strike(cardObject, obj, std::move(callBack), false);
}

void CardSkillObject13::triggerPreViewSkillByNone(CardObject* sourceObject, CardObject* targetObject,
                                                  Callback callBack, SkillPara) {
    strike(sourceObject, targetObject, std::move(callBack), true);
}

void CardSkillObject13::triggerPreViewSkillByObject(CardObject* obj, Callback callBack, SkillPara) {
    strike(cardObject, obj, std::move(callBack), true);
}
