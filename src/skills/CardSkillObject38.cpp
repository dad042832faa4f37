/*
 * Clears canCostPointByAtkOver on the attack order; value() is not used.
 */
#include "skills/CardSkillObject38.h"

#include "battle/CardAtkPara.h"

void CardSkillObject38::modify(CardAtkPara& para) {
    para.canCostPointByAtkOver = false;
}
