/*
 * Adds value() onto the order's point, so 5 with value 2 becomes 7.
 */
#include "skills/CardSkillObject29.h"

#include "battle/CardAtkPara.h"

void CardSkillObject29::modify(CardAtkPara& para) {
    para.point += value();
}
