#pragma once
// A buff that a skill puts on a card. It lasts a number of the card's
// round-overs (config "round") and hears each of them; the card drops it once
// it reports isOver. The base buff does nothing on a round-over.
#include "battle/CardBuff.h"

class BuffObject : public CardBuff {
public:
    // How many round-overs it lasts, and how many it has seen.
    int round = 0;
    int currentRound = 0;

    void start() override;
    void stop() override;
    virtual void CardObjectOnRoundOverAction() {}

private:
    void RoundOverAction() { CardObjectOnRoundOverAction(); }
    CardObject* followed_ = nullptr;
};
