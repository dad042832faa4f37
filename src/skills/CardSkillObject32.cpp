/*
 * Adds value() onto atkCount, so 1 with value 2 becomes 3.
 */
#include "skills/CardSkillObject32.h"

#include "battle/CardAtkPara.h"

void CardSkillObject32::modify(CardAtkPara& para) {
    para.atkCount += value();
}
