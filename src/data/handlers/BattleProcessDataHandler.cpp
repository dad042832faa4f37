/*
 * Keeps battle snapshots in a map from slot to record and mirrors them in the cached values of the
 * module. Loading replaces the whole map from saved fields. Later changes go through setCacheData
 * or the clear methods, which end in toCache, so the cache is rebuilt and the handler marked
 * dirty. Code that changes progressDatas directly has to call toCache itself.
 */
#include "data/handlers/BattleProcessDataHandler.h"

#include "data/handlers/DataModule.h"
#include "core/Debuger.h"

#include <charconv>

namespace QuillFrameWork {
namespace {

// Slot members are named "0" and "1"; anything else would land in slot 0
// and push out a real snapshot, or sit in a slot no level reads.
bool parseSlot(const std::string& name, int& slot) {
    const char* end = name.data() + name.size();
    auto [rest, error] = std::from_chars(name.data(), end, slot);
    // from_chars stops at the first character that does not fit, so rest == end is what refuses a
    // name like "1x", which would otherwise pass as 1.
    return error == std::errc() && rest == end && !name.empty() && (slot == 0 || slot == 1);
}

} // namespace

std::string BattleProcessDataHandler::module() const { return std::string(DataModule::battleProgress); }

void BattleProcessDataHandler::reloadDataByConfig() { progressDatas.clear(); }

void BattleProcessDataHandler::reloadDataByData(const ValueMap& parameters) {
    ModuleDataHandler::reloadDataByData(parameters);
    // Cleared before the list is looked up, so data with no list, or with an unusable one, leaves
    // no snapshots from an earlier load.
    progressDatas.clear();
    auto list = parameters.find("progressDataList");
    if (list == parameters.end()) return;
    const ValueMap* members = list->second.asMap();
    if (!members) {
        Debuger::LogError("BattleProcessDataHandler: \"progressDataList\" is not an object; no snapshots read");
        return;
    }
    for (const auto& [name, member] : *members) {
        int slot = 0;
        const ValueMap* fields = member.asMap();
        if (!parseSlot(name, slot) || !fields) {
            Debuger::LogError("BattleProcessDataHandler: skipped the snapshot \"" + name +
                              "\": not a slot (0 or 1) with an object");
            // One bad member costs only itself; the other slot is still read.
            continue;
        }
        auto record = std::make_unique<BattleProgressData>();
        record->initialize(name, *fields);
        progressDatas[slot] = std::move(record);
    }
}

const ValueMap& BattleProcessDataHandler::toCache() {
    // Built anew each time, so a slot erased from progressDatas leaves the cache as well; with no
    // records the list is an empty object.
    ValueMap slots;
    for (const auto& [slot, record] : progressDatas) slots[std::to_string(slot)] = Value(record->toCache());
    cacheData["progressDataList"] = Value(std::move(slots));
    return ModuleDataHandler::toCache();
}

// The record may be of another level in the same slot: levels 3 and 8 both use slot 0, so asking
// for 8 can return the snapshot of 3. The map keeps ownership, and the pointer dies when the slot
// is cleared or the data reloaded.
BattleProgressData* BattleProcessDataHandler::getProgressData(int levelId) const {
    auto it = progressDatas.find(slotOfLevel(levelId));
    return it == progressDatas.end() ? nullptr : it->second.get();
}

void BattleProcessDataHandler::setCacheData(int levelId, int order, const ValueList& cards, bool isClear) {
    if (isClear) {
        clearProgressData(levelId);
        return;
    }
    int slot = slotOfLevel(levelId);
    // An unused slot gets a null entry here, filled just below; a used slot keeps its record
    // object, which takes over the new level.
    auto& record = progressDatas[slot];
    if (!record) {
        record = std::make_unique<BattleProgressData>();
        record->initialize(std::to_string(slot), ValueMap());
    }
    record->setCacheData(levelId, order, cards, false);
    toCache();
}

void BattleProcessDataHandler::clearProgressData(int levelId) {
    // Removes whatever the slot holds, even a snapshot of a different level.
    progressDatas.erase(slotOfLevel(levelId));
    toCache();
}

void BattleProcessDataHandler::clearAllProgressData() {
    progressDatas.clear();
    toCache();
}

} // namespace QuillFrameWork
