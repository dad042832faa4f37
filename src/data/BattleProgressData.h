#pragma once
// The snapshot of one progress slot: the level, the step reached and one
// snapshot map per card on the table.
#include "data/CardCacheData.h"
#include "core/NSConfigObject.h"

#include <memory>
#include <vector>

namespace QuillFrameWork {

class BattleProgressData : public NSConfigObject {
public:
    BattleProgressData() = default;
    BattleProgressData(const BattleProgressData& other);
    BattleProgressData& operator=(const BattleProgressData&) = delete;

    // "order" and "nowLevelID" (-1 if absent); the elements of
    // "progressCacheList", if present, are appended.
    void initializeByParameters(const ValueMap& parameters) override;

    // Keeps the level, the step and the card maps (the same maps, not
    // copies); with isClear, none of them. Then toCache().
    void setCacheData(int nowLevelID, int order, const ValueList& cards, bool isClear);
    // Writes "nowLevelID", "progressCacheList" and "order" into cacheData.
    const ValueMap& toCache();
    // The card maps as records, rebuilt on every call; the records live
    // until the next call.
    const std::vector<std::unique_ptr<CardCacheData>>& getCacheDataList();

    int nowLevelID = -1;
    int order = -1;
    ValueList progressCacheList;
    ValueMap cacheData;
    std::vector<std::unique_ptr<CardCacheData>> cacheDataList;

protected:
    std::unique_ptr<NSObject> clone() const override { return std::make_unique<BattleProgressData>(*this); }
};

} // namespace QuillFrameWork
