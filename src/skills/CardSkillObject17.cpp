/*
 * Looks up the skill record by id in the game data and adds it to the card; an id without a record
 * leaves the card unchanged.
 */
#include "skills/CardSkillObject17.h"

#include "battle/CardObject.h"
#include "data/CardSkillData.h"
#include "data/MainData.h"

void CardSkillObject17::applyTo(CardObject& card, const SkillPara& ) {
    const QuillFrameWork::CardSkillData* record = QuillFrameWork::MainData::Instance().findCardSkillData(skillData->eftValue1);
    if (record) card.addSkill(record, skillData->eftValue2, false);
}
