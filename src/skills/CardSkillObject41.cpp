/*
 * Adds the Puncture type and raises extraPoint by value(), leaving point alone.
 */
#include "skills/CardSkillObject41.h"

#include "battle/CardAtkPara.h"

void CardSkillObject41::modify(CardAtkPara& para) {
    para.addAttackType(CardAtkType::Puncture);
    para.extraPoint += value();
}
