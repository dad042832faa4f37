/*
 * Hooks the life-change event and its preview on each card the base class hands over. Its own card
 * is the source whichever card changed.
 */
#include "skills/CardConditionObject9.h"

#include "battle/CardObject.h"

void CardConditionObject9::subscribeCard(CardObject& card) {
    card.onLifeChangeAction.add(this, &CardConditionObject9::CardObjectOnLifeChangeAction);
    card.onLifeChangeActionByPreview.add(this, &CardConditionObject9::CardObjectOnLifeChangeActionByPreview);
}

void CardConditionObject9::unsubscribeCard(CardObject& card) {
    card.onLifeChangeAction.remove(this, &CardConditionObject9::CardObjectOnLifeChangeAction);
    card.onLifeChangeActionByPreview.remove(this, &CardConditionObject9::CardObjectOnLifeChangeActionByPreview);
}

// The changed card goes in twice, as target and as extra argument, since there is no attack to
// pass.
void CardConditionObject9::CardObjectOnLifeChangeAction(CardObject* card) { fire(cardObject(), card, card); }

void CardConditionObject9::CardObjectOnLifeChangeActionByPreview(CardObject* card) { preview(cardObject(), card, card); }
