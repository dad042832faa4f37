#pragma once
// The refraction (rain on glass): full at the start, fading to nothing over
// its delay, then over.
#include "presentation/BasePostObject.h"

namespace QuillFrameWork {

class RefractionPostObject : public BasePostObject {
public:
    void start() override;
    void update(float dt) override;

    float currentDelay = 0.f;

protected:
    void setActive(QuillHost::PostProcessProfile& profile, bool active) override;
};

} // namespace QuillFrameWork
