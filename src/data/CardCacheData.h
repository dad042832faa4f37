#pragma once
// One card of a battle snapshot: which card, where it lies and its live
// numbers. The snapshot map of a card uses the member names as keys.
#include "core/GameVocabulary.h"
#include "core/NSObject.h"

#include <optional>
#include <string>

namespace QuillFrameWork {

class CardCacheData : public NSObject {
public:
    // Every key defaults to 0, "tempLootMark" to none.
    void initializeByParameters(const ValueMap& parameters) override;

    // The card's snapshot map. "bossGroupId" is written for the boss card only.
    ValueMap toCacheMap(bool isBossCard) const;

    bool operator==(const CardCacheData& other) const;

    int id = 0;
    int life = 0;
    int point = 0;
    int defence = 0;
    SlotName slotName = SlotName::none;
    int level = 0;
    int maxPoint = 0;
    std::optional<std::string> tempLootMark;
    int tempLootLevel = 0;
    int bossGroupId = 0;

protected:
    std::unique_ptr<NSObject> clone() const override { return std::make_unique<CardCacheData>(*this); }
};

} // namespace QuillFrameWork
