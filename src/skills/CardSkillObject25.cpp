/*
 * Adds the negative of value() to defence: value 3 calls addDefence(-3). The real change also
 * calls DefReduce on the card's view if it has one.
 */
#include "skills/CardSkillObject25.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/MainCardProto.h"

void CardSkillObject25::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->addDefence(-value());
    if (card.mainCardProto) card.mainCardProto->DefReduce();
}

void CardSkillObject25::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->addDefence(-value());
}
