/*
 * Holds one slot's saved battle in two forms: plain fields and the cacheData map written from
 * them. setCacheData() fills the fields and calls toCache() to bring the map up to date; code that
 * changes a field directly must call toCache() itself. Card records are made from the card maps on
 * request and belong to this object.
 */
#include "data/BattleProgressData.h"

#include "data/DataUtils.h"
#include "core/Debuger.h"

namespace QuillFrameWork {
namespace {

std::unique_ptr<CardCacheData> newCardCacheData() {
    const char* name = "CardCacheData";
    if (DataUtils::Instance().hasClass(name)) {
        std::unique_ptr<NSObject> made = DataUtils::Instance().getActivator<NSObject>(name);
        // Ownership moves only after the cast succeeds. If the class is of another type, `made`
        // still owns the object and deletes it.
        if (auto* card = dynamic_cast<CardCacheData*>(made.get())) {
            made.release();
            return std::unique_ptr<CardCacheData>(card);
        }
    }
    // Without its registration the card would be lost from the snapshot.
    Debuger::LogError("BattleProgressData: \"CardCacheData\" is not registered as a snapshot card class");
    return std::make_unique<CardCacheData>();
}

} // namespace

// The record list is rebuilt on demand, so a copy starts without one.
BattleProgressData::BattleProgressData(const BattleProgressData& other)
    : NSConfigObject(other), nowLevelID(other.nowLevelID), order(other.order),
      progressCacheList(other.progressCacheList), cacheData(other.cacheData) {}

void BattleProgressData::initializeByParameters(const ValueMap& parameters) {
    order = getInt(parameters, "order", -1);
    nowLevelID = getInt(parameters, "nowLevelID", -1);
    auto it = parameters.find("progressCacheList");
    if (it == parameters.end()) return;
    if (const ValueList* cards = it->second.asList())
        progressCacheList.insert(progressCacheList.end(), cards->begin(), cards->end());
}

void BattleProgressData::setCacheData(int levelId, int stepOrder, const ValueList& cards, bool isClear) {
    nowLevelID = levelId;
    order = stepOrder;
    progressCacheList = cards;
    // The level id is dropped too: the -1 keeps BattleSnapshot::resume() from matching this record
    // to a level.
    if (isClear) {
        nowLevelID = -1;
        order = -1;
        progressCacheList.clear();
    }
    toCache();
}

const ValueMap& BattleProgressData::toCache() {
    cacheData["nowLevelID"] = Value(nowLevelID);
    // The list is copied but its card maps stay shared, so adding a card to progressCacheList
    // later needs another toCache().
    cacheData["progressCacheList"] = Value(progressCacheList);
    cacheData["order"] = Value(order);
    return cacheData;
}

const std::vector<std::unique_ptr<CardCacheData>>& BattleProgressData::getCacheDataList() {
    cacheDataList.clear();
    for (const Value& element : progressCacheList) {
        auto card = newCardCacheData();
        const ValueMap* map = element.asMap();
        // An element that is not a map still gives a record, made from an empty map, so positions
        // match progressCacheList.
        card->initialize(map ? *map : ValueMap());
        cacheDataList.push_back(std::move(card));
    }
    return cacheDataList;
}

} // namespace QuillFrameWork
