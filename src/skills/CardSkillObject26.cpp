/*
 * Adds one fixed raise to the matching skills' values and refreshes the display of each skill it
 * changes.
 */
#include "skills/CardSkillObject26.h"

#include "battle/CardObject.h"
#include "data/CardSkillData.h"
#include <vector>

void CardSkillObject26::applyTo(CardObject& card, const SkillPara& ) {
    int recordId = skillData->eftValue1;
    // Read once before the loop, because this skill may be in the list: with value 2 it becomes 4
    // itself, yet the skills after it still gain 2.
    int raise = value();
    std::vector<CardSkill*> skills = card.skillObjectList;
    for (CardSkill* skill : skills) {
        // A skill without a record can match no id, but it is raised when eftValue1 is 0.
        if (recordId != 0 && (!skill->skillData || skill->skillData->id != recordId)) continue;
        skill->setValue(skill->value() + raise);
        skill->refleshSkillShow();
        if (recordId != 0) return;
    }
}
