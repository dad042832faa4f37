#pragma once
// After every point change the fresh-layer point follows the result: a
// drug's next layer keeps the heal it last had.
#include "battle/CardActiveData.h"

class DrugCardActiveData : public CardActiveData {
public:
    void setPoint(int v, bool refresh = true) override {
        CardActiveData::setPoint(v, refresh);
        initCardPoint = cardPoint();
    }
};
