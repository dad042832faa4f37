#include "data/BattleSnapshot.h"

#include "data/MainData.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"

namespace QuillFrameWork {
namespace {

const DeskData* deskOfStep(int levelId, int order) {
    const std::vector<DeskData*>* desks = MainData::Instance().findLevelDesks(levelId);
    if (!desks) return nullptr;
    for (const DeskData* desk : *desks)
        if (desk->orderId == order) return desk;
    return nullptr;
}

Value bossPhasesOf(int bossGroupId) {
    auto& groups = MainData::Instance().bossDataByGroup;
    auto it = groups.find(bossGroupId);
    if (it == groups.end()) return Value();
    ValueList phases;
    for (BossData* phase : it->second) phases.push_back(Value::object(phase));
    return Value(std::move(phases));
}

} // namespace

void BattleSnapshot::take(BattleProcessDataHandler& handler, int levelId, int order, IBattleSnapshotTable& table) {
    handler.setCacheData(levelId, order, table.getCardCacheMaps(), false);
}

void BattleSnapshot::clearOnVictory(BattleProcessDataHandler& handler, int levelId) {
    handler.setCacheData(levelId, -1, ValueList(), true);
}

BattleResume BattleSnapshot::resume(BattleProcessDataHandler& handler, int levelId, IBattleSnapshotTable& table) {
    BattleProgressData* record = handler.getProgressData(levelId);
    if (!record || record->nowLevelID != levelId || record->progressCacheList.empty()) return {};

    BattleResume result{true, deskOfStep(levelId, record->order)};
    table.setCurrentOrder(record->order);
    for (const auto& card : record->getCacheDataList()) {
        const CardData* data = MainData::Instance().findCardData(card->id);
        if (!data) {
            Debuger::LogError("BattleSnapshot: the saved card " + std::to_string(card->id) +
                              " has no card record; left out");
            continue;
        }
        ValueMap parameters;
        parameters["groupDataList"] = bossPhasesOf(card->bossGroupId);
        parameters["cacheData"] = Value::object(card.get());
        table.addCardFromSnapshot(*data, card->slotName, card->level, std::move(parameters));
    }
    return result;
}

} // namespace QuillFrameWork
