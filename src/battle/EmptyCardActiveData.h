#pragma once
// An empty hand is over only when forced: its life is a skill budget, not its
// health.
#include "battle/CardActiveData.h"

class EmptyCardActiveData : public CardActiveData {
public:
    bool isOver() const override { return forceOver; }
};
