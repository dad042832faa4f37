#pragma once
// A projectile: holds the table lock while it flies one view step from the
// attacker to the hit point on the target, then hurts the target.
#include "battle/Unit.h"

#include <string>

class CardAtkPara;

class Bullet : public Unit {
public:
    UnitGroup group() const override { return UnitGroup::Bullet; }

    std::string key;
    CardAtkPara* atkPara = nullptr;
    float flightTime = 0.f;

    void update(float dt) override;

protected:
    void startPrepare() override;
    void startObject() override;
    void stopObject() override;

private:
    void land();
    bool landed_ = false;
};
