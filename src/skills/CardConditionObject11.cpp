/*
 * Turns the round-over event of its own card into a firing with that card as source and target.
 */
#include "skills/CardConditionObject11.h"

#include "battle/CardObject.h"

void CardConditionObject11::start() {
    followed_ = cardObject();
    if (followed_) followed_->onRoundOverAction.add(this, &CardConditionObject11::CardObjectOnRoundOverAction);
}

void CardConditionObject11::stop() {
    // Unsubscribes from the remembered card; a second stop finds null.
    if (followed_) followed_->onRoundOverAction.remove(this, &CardConditionObject11::CardObjectOnRoundOverAction);
    followed_ = nullptr;
}

void CardConditionObject11::CardObjectOnRoundOverAction() { fire(cardObject(), cardObject()); }
