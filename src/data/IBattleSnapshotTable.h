#pragma once
// What taking and resuming a battle snapshot need of the battle table.
#include "core/GameVocabulary.h"
#include "core/Value.h"

namespace QuillFrameWork {

class CardData;

class IBattleSnapshotTable {
public:
    virtual ~IBattleSnapshotTable() = default;

    // One snapshot map per card in the slot map, each from the card's
    // getCacheData() (see CardCacheData::toCacheMap).
    virtual ValueList getCardCacheMaps() = 0;

    // Resuming: the table's current step number.
    virtual void setCurrentOrder(int order) = 0;
    // Resuming: adds a card made from a copy of `data` at `slot`, with force,
    // birth type Normal and level `level`. `parameters` holds "cacheData"
    // (an object pointer to the CardCacheData, valid during the call: the
    // live numbers and loot mark to take over) and "groupDataList" (for a
    // boss card, a list of object pointers to the BossData phases of its
    // group; none otherwise).
    virtual void addCardFromSnapshot(const CardData& data, SlotName slot, int level, ValueMap parameters) = 0;
};

} // namespace QuillFrameWork
