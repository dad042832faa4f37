#pragma once
// The screen transition: a dip through the gradient texture whose progress
// counts the seconds; over once its delay has passed.
#include "presentation/BasePostObject.h"

namespace QuillFrameWork {

class TransitionPostObject : public BasePostObject {
public:
    void start() override;
    void update(float dt) override;

    float currentDelay = 0.f;

protected:
    void setActive(QuillHost::PostProcessProfile& profile, bool active) override;
};

} // namespace QuillFrameWork
