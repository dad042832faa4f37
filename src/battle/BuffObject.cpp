/*
 * Subscribes the buff to its card's round-over event at start and remembers that card, so stop
 * unsubscribes from the same one.
 */
#include "battle/BuffObject.h"

#include "battle/CardObject.h"

void BuffObject::start() {
    round = QuillFrameWork::getInt(config, "round", 0);
    if (cardObject) {
        followed_ = cardObject;
        followed_->onRoundOverAction.add(this, &BuffObject::RoundOverAction);
    }
}

void BuffObject::stop() {
    if (followed_) followed_->onRoundOverAction.remove(this, &BuffObject::RoundOverAction);
    followed_ = nullptr;
    BaseObject::stop();
}
