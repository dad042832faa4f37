/*
 * Adds one to ignoreCostPointCount, so repeated use stacks (1 becomes 2), and sets round to 0, on
 * real or preview numbers.
 */
#include "skills/CardSkillObject40.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject40::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->ignoreCostPointCount += 1;
    card.activeData->setRound(0);
}

void CardSkillObject40::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->ignoreCostPointCount += 1;
    card.previewActiveData->setRound(0);
}
