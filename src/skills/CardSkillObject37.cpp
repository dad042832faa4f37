/*
 * Sets canChangeDefence on the attack order; value() is not used.
 */
#include "skills/CardSkillObject37.h"

#include "battle/CardAtkPara.h"

void CardSkillObject37::modify(CardAtkPara& para) {
    para.canChangeDefence = true;
}
