/*
 * Lowers round by value() on activeData, or on previewActiveData for a preview: round 5 with value
 * 2 asks setRound for 3.
 */
#include "skills/CardSkillObject14.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject14::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->setRound(card.activeData->round - value());
}

void CardSkillObject14::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->setRound(card.previewActiveData->round - value());
}
