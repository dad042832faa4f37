/*
 * Sets both life and point to 0, on the real numbers or the preview ones. The preview also turns
 * on the death mark, which the real effect leaves alone.
 */
#include "skills/CardSkillObject20.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject20::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->setLife(0);
    card.activeData->setPoint(0);
}

void CardSkillObject20::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->setLife(0);
    card.previewActiveData->setPoint(0);
    card.setPreViewDeathActive(true);
}
