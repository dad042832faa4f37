/*
 * Sets the isHitBack flag on the attack order and leaves its points alone.
 */
#include "skills/CardSkillObject28.h"

#include "battle/CardAtkPara.h"

void CardSkillObject28::modify(CardAtkPara& para) {
    para.isHitBack = true;
}
