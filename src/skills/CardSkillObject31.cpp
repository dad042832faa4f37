/*
 * Sets ignoreDefence on the attack order; a second such skill changes nothing.
 */
#include "skills/CardSkillObject31.h"

#include "battle/CardAtkPara.h"

void CardSkillObject31::modify(CardAtkPara& para) {
    para.ignoreDefence = true;
}
