/*
 * Adds Aoe to the order's attack types; the points stay as they are.
 */
#include "skills/CardSkillObject35.h"

#include "battle/CardAtkPara.h"

void CardSkillObject35::modify(CardAtkPara& para) {
    para.addAttackType(CardAtkType::Aoe);
}
