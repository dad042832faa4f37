#pragma once
// A repeating timer: onUpdateCall fires when currentDelay reaches delay. With
// `reset` the count starts again from 0 (a large step still fires only once);
// without it the callback fires on every later update.
#include <functional>
#include <limits>

class DelayObject {
public:
    virtual ~DelayObject() = default;

    float totalDelay = 0.f;  // seconds since creation, paused time excluded
    float currentDelay = 0.f;
    float delay = std::numeric_limits<float>::max();  // never fires until set
    bool paused = false;
    bool reset = true;
    std::function<void()> onUpdateCall = [] {};

    virtual void update(float dt);
};
