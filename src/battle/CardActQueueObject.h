#pragma once
// One player action waiting its turn: the dragged card and the card it was
// dropped on. The table runs the queue's head once the table lock is open.
#include "core/GameVocabulary.h"

class CardObject;

class CardActQueueObject {
public:
    using State = CardActQueueObjectState;

    CardActQueueObject(CardObject* source, CardObject* target) : sourceObject(source), targetObject(target) {}

    CardObject* sourceObject = nullptr;
    CardObject* targetObject = nullptr;
    State state = State::Prepare;

    bool isOver() const { return state == State::Over; }

    // Starts the source's action on the target, or gives up (Over) when
    // either has gone.
    void tryEnterAction();
    // Over once the source has left its action state or the table.
    void update(float dt);

    // The card is there, alive, and its numbers are not over.
    static bool checkCanEnterByCardObj(CardObject* card);
};
