#pragma once
// One piece of exclusive work on the table (a card-choice popup, the deal of
// an eye or a mouth): the table starts the queue's head, updates it every
// frame, and takes the next one once its owner has stopped it.
#include "core/BaseObject.h"
#include "core/Event.h"
#include "core/GameVocabulary.h"

class QueueActionObject : public BaseObject {
public:
    using State = QueueActionObjectState;

    QuillFrameWork::Event<> onStartAction;
    QuillFrameWork::Event<float> onUpdateAction;
    QuillFrameWork::Event<> onEndAction;

    State state() const { return _state; }
    // Start is stored as Stay; the current value again changes nothing.
    void setState(State value);

    bool inWaitState() const { return _state == State::Wait; }
    bool inStayState() const { return _state == State::Stay; }
    bool inOverState() const { return _state == State::Over; }

    // Raises onStartAction, then stays, unless the work already ended
    // inside its own start.
    void start() override;
    void update(float dt) override;
    // Ends the work: Over, then onEndAction. A second stop does nothing.
    void stop() override;

private:
    State _state = State::Wait;
};
