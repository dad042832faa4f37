#pragma once
// An eye is over only when forced: its life is a skill budget, not its
// health.
#include "battle/CardActiveData.h"

class EyeCardActiveData : public CardActiveData {
public:
    bool isOver() const override { return forceOver; }
};
