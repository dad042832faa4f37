#pragma once
// Removes its object a while after the object starts (game seconds).
#include "host/Component.h"
#include "host/RoutineRunner.h"

namespace QuillFrameWork {

class AutoDestroy : public QuillHost::Component {
public:
    float exitTime = 10.f;

    // Sets the delay and counts it from now, replacing an earlier count.
    void AutoDestroyByTime(float seconds);

    void readFields(QuillHost::FieldReader& fields) override;
    std::unique_ptr<QuillHost::Component> clone() const override;

protected:
    void start() override;

private:
    void schedule();
    QuillHost::RoutineId pending_ = 0;
};

} // namespace QuillFrameWork
