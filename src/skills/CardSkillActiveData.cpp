/*
 * Routes a skill's life to the numbers of the bound card, choosing real or preview on each call.
 * Until bind gives it a card, reads return 0 and writes do nothing.
 */
#include "skills/CardSkillActiveData.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

void CardSkillActiveData::bind(CardObject* card, bool preview) {
    card_ = card;
    preview_ = preview;
}

CardActiveData* CardSkillActiveData::activeData() const {
    if (!card_) return nullptr;
    return preview_ ? card_->previewActiveData.get() : card_->activeData.get();
}

int CardSkillActiveData::life() const {
    CardActiveData* numbers = activeData();
    return numbers ? numbers->cardLife() : 0;
}

void CardSkillActiveData::setLife(int v) {
    if (CardActiveData* numbers = activeData()) numbers->setLife(v, true);
}
