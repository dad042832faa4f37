#include "game/LoadingObject.h"

#include "host/Host.h"

void LoadingObject::awake() {
    // Inside a frame the host loads at the frame's end.
    if (host().inStep())
        host().loadScene(StartScene);
    else
        pending_ = true;
}

void LoadingObject::start() {
    if (!pending_) return;
    pending_ = false;
    host().loadScene(StartScene);
}
