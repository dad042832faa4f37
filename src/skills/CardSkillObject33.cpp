/*
 * Asks for one more than the current invincible count, real or preview. No cap is applied here, so
 * a limit depends on setInvincibleCount.
 */
#include "skills/CardSkillObject33.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillObject33::applyTo(CardObject& card, const SkillPara& ) {
    card.activeData->setInvincibleCount(card.activeData->invincibleCount() + 1);
}

void CardSkillObject33::previewTo(CardObject& card, const SkillPara&) {
    card.previewActiveData->setInvincibleCount(card.previewActiveData->invincibleCount() + 1);
}
