#pragma once
// The overlay (the red flash when the heart is hurt): full at the start,
// fading over its delay. It never ends: it waits at intensity 0, and a new
// request restarts it at full.
#include "presentation/BasePostObject.h"

namespace QuillFrameWork {

enum class OverlayState { None = 0, Prepare = 1, Stay = 2 };

class OverlayPostObject : public BasePostObject {
public:
    void start() override;
    void update(float dt) override;
    void reset() override;

    float currentDelay = 0.f;
    OverlayState _state = OverlayState::None;

protected:
    void setActive(QuillHost::PostProcessProfile& profile, bool active) override;
};

} // namespace QuillFrameWork
