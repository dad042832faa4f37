#pragma once
// Module "battleProgress": at most two battle snapshots, slot 0 for the
// ordinary levels and slot 1 for the challenge levels (ids above 100). A new
// snapshot in a slot replaces the one there, whatever its level.
#include "data/BattleProgressData.h"
#include "data/handlers/ModuleDataHandler.h"

#include <map>
#include <memory>

namespace QuillFrameWork {

class BattleProcessDataHandler : public ModuleDataHandler {
public:
    static int slotOfLevel(int levelId) { return levelId > 100 ? 1 : 0; }

    std::string module() const override;
    // No snapshots.
    void reloadDataByConfig() override;
    // "id", then one record per member of "progressDataList", keyed by the
    // member name as a slot number.
    void reloadDataByData(const ValueMap& parameters) override;
    // "progressDataList" from every record, then "id"; marks the handler dirty.
    const ValueMap& toCache() override;

    // The record of the level's slot, or none.
    BattleProgressData* getProgressData(int levelId) const;
    // Keeps a snapshot of the level in its slot (with isClear: removes the
    // slot), then toCache().
    void setCacheData(int levelId, int order, const ValueList& cards, bool isClear);
    void clearProgressData(int levelId);
    void clearAllProgressData();

    std::map<int, std::unique_ptr<BattleProgressData>> progressDatas;
};

} // namespace QuillFrameWork
