/*
 * Picks the cards that a two-sided skill effect changes and the set of numbers it works on.
 */
#include "skills/SkillEffects.h"

#include "battle/CardActiveData.h"
#include "battle/CardObject.h"

namespace SkillEffects {

std::vector<CardObject*> bothCards(CardObject* source, CardObject* target) {
    std::vector<CardObject*> cards;
    if (source) cards.push_back(source);
    if (target && target != source) cards.push_back(target);
    return cards;
}

CardActiveData* numbersOf(CardObject* card, bool preview) {
    if (!card) return nullptr;
    // The pointer is borrowed; the card keeps ownership.
    return preview ? card->previewActiveData.get() : card->activeData.get();
}

} // namespace SkillEffects
