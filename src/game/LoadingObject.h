#pragma once
// The only thing in the scene "Loading": as soon as it is made it loads the
// scene "Start" again (the restart after a language change). Made outside a
// frame (its scene loaded directly), it waits for its first frame, so the
// scene being built is not torn down under it.
#include "host/Component.h"

class LoadingObject : public QuillHost::Component {
public:
    static constexpr const char* StartScene = "Start";

protected:
    void awake() override;
    void start() override;

private:
    bool pending_ = false;
};
