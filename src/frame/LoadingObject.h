#pragma once
// The only thing in the scene "Loading": as soon as it is made it loads the
// scene "Start" again (the restart after a language change).
#include "host/Component.h"

class LoadingObject : public QuillHost::Component {
public:
    static constexpr const char* StartScene = "Start";

protected:
    void awake() override;
};
