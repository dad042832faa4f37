/*
 * Fires on the death event itself, not on the prepare-death one, with its own card as source and
 * target. One flag, cleared by each start, limits real firings to one per start; previews pass it
 * by.
 */
#include "skills/CardConditionObject17.h"

#include "battle/CardObject.h"

void CardConditionObject17::start() {
    hasTrigger = false;
    followed_ = cardObject();
    if (!followed_) return;
    followed_->onDeathAction.add(this, &CardConditionObject17::CardObjectOnDeath);
    followed_->onDeathActionByPreview.add(this, &CardConditionObject17::CardObjectOnDeathActionByPreview);
}

void CardConditionObject17::stop() {
    if (!followed_) return;
    followed_->onDeathAction.remove(this, &CardConditionObject17::CardObjectOnDeath);
    followed_->onDeathActionByPreview.remove(this, &CardConditionObject17::CardObjectOnDeathActionByPreview);
    followed_ = nullptr;
}

// A repeated event still counts toward eftConditionCount before the flag
// refuses it.
void CardConditionObject17::CardObjectOnDeath(CardObject*) {
    CardObject* own = cardObject();
    if (!own || !checkExtraCondition(own, own, true) || hasTrigger) return;
    // Raised only after the check has passed, so a failed check leaves the firing available for a
    // later event.
    hasTrigger = true;
    trigger(own, own);
}

void CardConditionObject17::CardObjectOnDeathActionByPreview() { preview(cardObject(), cardObject()); }
