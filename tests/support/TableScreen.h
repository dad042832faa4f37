#pragma once
// A battle screen without a window for the table, card and skill tests. It
// owns the battle as the real screen does and starts in state Deal; its
// states are plain values (no enter actions) and it walks no level:
// PushMainOrder only calls pushMainOrderHook.
#include "battle/BattleScreen.h"

class TableScreen : public BattleScreen {
public:
    ~TableScreen() override { endBattle(); }

    int state() const override { return state_; }
    void setState(int state) override { state_ = state; }
    void PushMainOrder() override {
        if (pushMainOrderHook) pushMainOrderHook();
    }

private:
    int state_ = FightUIState::Deal;
};
