/*
 * Relays the leave-action-state event of its own card as a firing. The card is remembered at start
 * so that stop unsubscribes from the same one.
 */
#include "skills/CardConditionObject18.h"

#include "battle/CardObject.h"

void CardConditionObject18::start() {
    followed_ = cardObject();
    if (followed_) followed_->onLeaveActionStateAction.add(this, &CardConditionObject18::CardObjectOnLeaveActionStateAction);
}

void CardConditionObject18::stop() {
    if (followed_) followed_->onLeaveActionStateAction.remove(this, &CardConditionObject18::CardObjectOnLeaveActionStateAction);
    followed_ = nullptr;
}

// The event's card is ignored; source and target are both the own card.
void CardConditionObject18::CardObjectOnLeaveActionStateAction(CardObject*) { fire(cardObject(), cardObject()); }
