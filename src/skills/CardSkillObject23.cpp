/*
 * Lowers life by adding the negative of value(): value 2 calls addLife(-2), on the real or the
 * preview numbers.
 */
#include "skills/CardSkillObject23.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject23::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->addLife(-value());
}

void CardSkillObject23::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->addLife(-value());
}
