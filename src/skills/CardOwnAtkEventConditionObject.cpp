/*
 * Subscribes to two events of its own card chosen by member pointers given at construction, so a
 * subclass picks its moment without writing handlers. Each event passes a null test and
 * acceptsAttack, then goes on to fire or preview.
 */
#include "skills/CardOwnAtkEventConditionObject.h"

#include "battle/CardAtkPara.h"
#include "battle/CardObject.h"

void CardOwnAtkEventConditionObject::start() {
    // Kept until stop, which must unsubscribe from this same card; the pointer owns nothing.
    followed_ = cardObject();
    if (!followed_) return;
    (followed_->*realEvent_).add(this, &CardOwnAtkEventConditionObject::CardObjectOnAtkEvent);
    (followed_->*previewEvent_).add(this, &CardOwnAtkEventConditionObject::CardObjectOnAtkEventByPreview);
}

void CardOwnAtkEventConditionObject::stop() {
    if (!followed_) return;
    (followed_->*realEvent_).remove(this, &CardOwnAtkEventConditionObject::CardObjectOnAtkEvent);
    (followed_->*previewEvent_).remove(this, &CardOwnAtkEventConditionObject::CardObjectOnAtkEventByPreview);
    followed_ = nullptr;
}

void CardOwnAtkEventConditionObject::CardObjectOnAtkEvent(CardAtkPara* para) {
    // The flag tells acceptsAttack which numbers to read: false for the real ones, true for the
    // preview.
    if (!para || !acceptsAttack(para, false)) return;
    fire(para->sourceObject, para->targetObject, para);
}

void CardOwnAtkEventConditionObject::CardObjectOnAtkEventByPreview(CardAtkPara* para) {
    if (!para || !acceptsAttack(para, true)) return;
    preview(para->sourceObject, para->targetObject, para);
}
