/*
 * Moves skills one by one from the given card to the skill's own card, each with the value it had
 * when taken.
 */
#include "skills/CardSkillObject19.h"

#include "battle/CardObject.h"
#include <vector>

void CardSkillObject19::applyTo(CardObject& card, const SkillPara& ) {
    if (&card == cardObject || !cardObject) return;
    // Loops over a copy because removeSkill works on the card whose list is being walked.
    std::vector<CardSkill*> taken = card.skillObjectList;
    for (CardSkill* skill : taken) {
        // Record and value are read before removeSkill, so nothing is asked of the skill once it
        // has left its card.
        const QuillFrameWork::CardSkillData* record = skill->skillData;
        int takenValue = skill->value();
        card.removeSkill(skill);
        cardObject->addSkill(record, takenValue, false);
    }
}
