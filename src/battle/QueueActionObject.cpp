#include "battle/QueueActionObject.h"

void QueueActionObject::setState(State value) {
    if (value == State::Start) value = State::Stay;
    if (value == _state) return;
    _state = value;
}

void QueueActionObject::start() {
    onStartAction.invoke();
    // A popup that cannot open ends the work at once; staying would then
    // block the queue for good.
    if (_state != State::Over) setState(State::Start);
}

void QueueActionObject::update(float dt) { onUpdateAction.invoke(dt); }

void QueueActionObject::stop() {
    if (_state == State::Over) return;
    setState(State::Over);
    onEndAction.invoke();
}
