#pragma once
// The battle table as the snapshot code sees it: the cards' snapshot maps,
// and on resuming the saved step and the saved cards put back.
#include "data/IBattleSnapshotTable.h"

class FightUI;

class FightSnapshotTable : public QuillFrameWork::IBattleSnapshotTable {
public:
    explicit FightSnapshotTable(FightUI& fight) : fight_(fight) {}

    QuillFrameWork::ValueList getCardCacheMaps() override;
    // Also makes the saved step the screen's current desk event.
    void setCurrentOrder(int order) override;
    void addCardFromSnapshot(const QuillFrameWork::CardData& data, QuillFrameWork::SlotName slot, int level,
                             QuillFrameWork::ValueMap parameters) override;

    int cardsAdded() const { return cardsAdded_; }

private:
    FightUI& fight_;
    int cardsAdded_ = 0;
};
