#pragma once
// The timed strike of a weapon or a monster in its action state: wind-up,
// the blow, the way back. The attacker's action state updates it and ends
// the action once it is over.
#include "core/BaseObject.h"
#include "core/GameVocabulary.h"

class CardObject;

class CardAtkObject : public BaseObject {
public:
    using Status = CardAtkObjectStatus;

    // Seconds of each phase.
    static constexpr float prepareTime = 1.f / 3.f;
    static constexpr float stayTime = 0.2667f;
    static constexpr float prepareOverTime = 0.2f;

    CardAtkObject(CardObject* source, CardObject* target) : sourceObject(source), targetObject(target) {}

    bool needStatusObject() const override { return true; }
    void start() override;
    void stop() override;

    CardObject* sourceObject = nullptr;
    CardObject* targetObject = nullptr;
    float delay = 0.f;
    float currentDelay = 0.f;

    bool isOver() { return baseState() == Status::Over; }

private:
    void enterPrepare();
    void enterStay();
    void enterPrepareOver();
    // Moves on when the phase's time is strictly exceeded.
    void count(float dt, int next);
};
