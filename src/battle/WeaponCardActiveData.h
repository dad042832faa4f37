#pragma once
// After every point change the fresh-layer point follows the result: a
// weapon's next layer keeps the damage it last had.
#include "battle/CardActiveData.h"

class WeaponCardActiveData : public CardActiveData {
public:
    void setPoint(int v, bool refresh = true) override {
        CardActiveData::setPoint(v, refresh);
        initCardPoint = cardPoint();
    }
};
