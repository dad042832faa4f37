/*
 * Subtracts value() by adding its negative; the preview changes its own numbers and shows the hurt
 * mark with the positive value.
 */
#include "skills/CardSkillObject16.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject16::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->addPoint(-value());
    // Must follow addPoint, so that the starting point is taken from the lowered point and not the
    // old one.
    card.activeData->changeInitPoint(card.activeData->cardPoint());
}

void CardSkillObject16::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->addPoint(-value());
    card.setPreHurtActive(true, value());
}
