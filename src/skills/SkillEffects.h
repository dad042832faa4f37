#pragma once
// Small helpers the skill classes share.
#include <vector>

class CardActiveData;
class CardObject;

namespace SkillEffects {

// The cards an effect "on both" reaches: the event's source, then its
// target, each once (a card that is both is changed once), none skipped.
std::vector<CardObject*> bothCards(CardObject* source, CardObject* target);

// A card's real or preview numbers; none without a card.
CardActiveData* numbersOf(CardObject* card, bool preview);

} // namespace SkillEffects
