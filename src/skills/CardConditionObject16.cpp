/*
 * Fires on the prepare-death event of its own card and previews on the preview death event. The
 * real path is guarded by a flag that start clears, while the preview path neither reads nor sets
 * it, so previewing a death does not use up the firing.
 */
#include "skills/CardConditionObject16.h"

#include "battle/CardObject.h"

void CardConditionObject16::start() {
    hasTrigger = false;
    followed_ = cardObject();
    if (!followed_) return;
    followed_->onPrepareDeathAction.add(this, &CardConditionObject16::CardObjectOnDeath);
    followed_->onDeathActionByPreview.add(this, &CardConditionObject16::CardObjectOnDeathActionByPreview);
}

void CardConditionObject16::stop() {
    if (!followed_) return;
    followed_->onPrepareDeathAction.remove(this, &CardConditionObject16::CardObjectOnDeath);
    followed_->onDeathActionByPreview.remove(this, &CardConditionObject16::CardObjectOnDeathActionByPreview);
    followed_ = nullptr;
}

// A repeated event still counts toward eftConditionCount before the flag
// refuses it.
void CardConditionObject16::CardObjectOnDeath(CardObject*) {
    CardObject* own = cardObject();
    if (!own || !checkExtraCondition(own, own, true) || hasTrigger) return;
    // Set before the trigger, so a death event raised again while the skill runs is refused.
    hasTrigger = true;
    trigger(own, own);
}

void CardConditionObject16::CardObjectOnDeathActionByPreview() { preview(cardObject(), cardObject()); }
