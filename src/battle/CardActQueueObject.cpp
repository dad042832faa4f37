#include "battle/CardActQueueObject.h"

#include "battle/CardObject.h"

bool CardActQueueObject::checkCanEnterByCardObj(CardObject* card) {
    if (!card || card->isOver) return false;
    if (card->isInOverState()) return false;
    return card->activeData && !card->activeData->isOver();
}

void CardActQueueObject::tryEnterAction() {
    if (!checkCanEnterByCardObj(sourceObject) || !checkCanEnterByCardObj(targetObject)) {
        state = State::Over;
        return;
    }
    state = State::Stay;
    sourceObject->targetObject = targetObject;
    sourceObject->tryEnterCardAction();
}

void CardActQueueObject::update(float) {
    // A source that left the table has no state machine any more, which
    // would read as "still acting" for ever.
    if (!sourceObject || sourceObject->isOver || !sourceObject->isInActionState()) state = State::Over;
}
