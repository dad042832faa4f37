#pragma once
// Poison: at each round-over of its card it hurts the card for `point`
// (config "point") through its defence, and ends after `round` of them.
#include "battle/BuffObject.h"

class PoisonBuffObject : public BuffObject {
public:
    int point = 0;

    void start() override;
    void CardObjectOnRoundOverAction() override;
};
