/*
 * Adds value() to the point of the real or the preview numbers; the preview also shows the heal
 * mark with that value.
 */
#include "skills/CardSkillObject15.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject15::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->addPoint(value());
    // Must follow addPoint, because it reads the raised point: 4 with value 2 stores cardPoint()
    // as it stands after the raise, not 4.
    card.activeData->changeInitPoint(card.activeData->cardPoint());
}

void CardSkillObject15::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->addPoint(value());
    card.setPreViewCureActive(true, value());
}
