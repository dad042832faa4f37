/*
 * Adds the Splash type and raises extraPoint by value(), leaving point itself alone.
 */
#include "skills/CardSkillObject36.h"

#include "battle/CardAtkPara.h"

void CardSkillObject36::modify(CardAtkPara& para) {
    para.addAttackType(CardAtkType::Splash);
    para.extraPoint += value();
}
