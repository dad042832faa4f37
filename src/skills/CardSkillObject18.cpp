/*
 * Searches the card's skills in list order and removes the first whose record id matches; no match
 * changes nothing.
 */
#include "skills/CardSkillObject18.h"

#include "battle/CardObject.h"
#include "data/CardSkillData.h"

void CardSkillObject18::applyTo(CardObject& card, const SkillPara& ) {
    for (CardSkill* skill : card.skillObjectList) {
        if (skill->skillData && skill->skillData->id == skillData->eftValue1) {
            // Return straight after the removal: the loop must not step on through a list that
            // removeSkill may have changed.
            card.removeSkill(skill);
            return;
        }
    }
}
