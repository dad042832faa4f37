/*
 * Adds value() to life, on activeData for the real effect and on previewActiveData for the
 * preview.
 */
#include "skills/CardSkillObject22.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject22::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->addLife(value());
}

void CardSkillObject22::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->addLife(value());
}
