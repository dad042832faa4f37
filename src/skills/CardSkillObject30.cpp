/*
 * Clears canCostLifeByAtkOver on the attack order; value() plays no part.
 */
#include "skills/CardSkillObject30.h"

#include "battle/CardAtkPara.h"

void CardSkillObject30::modify(CardAtkPara& para) {
    para.canCostLifeByAtkOver = false;
}
