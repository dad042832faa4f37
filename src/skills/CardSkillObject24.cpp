/*
 * Adds value() to defence on the real or preview numbers. The card's view, when there is one, is
 * told through DefIncrease for the real change only.
 */
#include "skills/CardSkillObject24.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"
#include "battle/MainCardProto.h"

void CardSkillObject24::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->addDefence(value());
    if (card.mainCardProto) card.mainCardProto->DefIncrease();
}

void CardSkillObject24::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->addDefence(value());
}
