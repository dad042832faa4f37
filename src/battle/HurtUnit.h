#pragma once
// A damage text shown at a place for a little more than a second.
#include "battle/Unit.h"

#include <string>

class HurtUnit : public Unit {
public:
    static constexpr float showTime = 1.f;

    UnitGroup group() const override { return UnitGroup::HurtUnit; }

    std::string key;
    std::string desc;
    float currentTime = 0.f;

    void update(float dt) override;

protected:
    void startPrepare() override;
    void startObject() override;
    void stopObject() override;
};
