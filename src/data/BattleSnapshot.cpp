/*
 * Saves a battle in progress and puts it back on the table. take() hands the table's card maps to
 * the handler, and clearOnVictory() empties the record. resume() first checks the whole record
 * against the current tables and touches the table only when every card fits; one misfit drops the
 * saved battle with a logged reason. It then sets the step and adds the cards one by one.
 */
#include "data/BattleSnapshot.h"

#include "data/MainData.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"
#include "core/EnumTable.h"

namespace QuillFrameWork {
namespace {

// Null when the level has no desks or none of them has this step, which snapshotMisfit() reports
// as a misfit.
const DeskData* deskOfStep(int levelId, int order) {
    const std::vector<DeskData*>* desks = MainData::Instance().findLevelDesks(levelId);
    if (!desks) return nullptr;
    for (const DeskData* desk : *desks)
        if (desk->orderId == order) return desk;
    return nullptr;
}

// The phases are passed as bare BossData pointers in group order, not as copies. An unknown group
// gives none rather than an empty list.
Value bossPhasesOf(int bossGroupId) {
    auto& groups = MainData::Instance().bossDataByGroup;
    auto it = groups.find(bossGroupId);
    if (it == groups.end()) return Value();
    ValueList phases;
    for (BossData* phase : it->second) phases.push_back(Value::object(phase));
    return Value(std::move(phases));
}

// Why a saved card cannot be put back on today's table; empty when it can.
std::string cardMisfit(const Value& element) {
    const ValueMap* card = element.asMap();
    if (!card) return "a card is not an object";
    static const char* const kNumbers[] = {"id", "life", "point", "defence", "slotName", "level",
                                           "maxPoint", "tempLootLevel", "bossGroupId"};
    // The kind is tested directly because getInt() would hide the damage: 2.5 would read as 2 and
    // "abc" as 0. A missing key passes and takes its default later, but a key holding null is
    // refused.
    for (const char* key : kNumbers) {
        auto it = card->find(key);
        if (it != card->end() && it->second.kind() != Value::Kind::Int)
            return std::string("a card's \"") + key + "\" is " + it->second.toJson() + ", not a whole number";
    }
    if (auto it = card->find("tempLootMark");
        it != card->end() && !it->second.isNone() && it->second.kind() != Value::Kind::Text)
        return "a card's \"tempLootMark\" is " + it->second.toJson() + ", not a text";
    int id = getInt(*card, "id", 0);
    if (!MainData::Instance().findCardData(id)) return "the card " + std::to_string(id) + " has no card record";
    int slot = getInt(*card, "slotName", 0);
    auto name = enumFromInt<SlotName>(slot);
    if (!name || *name == SlotName::none) return "the card " + std::to_string(id) + " is in no slot (" + std::to_string(slot) + ")";
    // 0, also the default for a missing key, means that the card has no boss group.
    int bossGroup = getInt(*card, "bossGroupId", 0);
    if (bossGroup != 0 && !MainData::Instance().findBossGroup(bossGroup))
        return "the card " + std::to_string(id) + " names the boss group " + std::to_string(bossGroup) + ", which does not exist";
    return {};
}

// Why the snapshot does not fit the level as the tables have it now; a
// snapshot saved before the tables changed must not end the level as won.
std::string snapshotMisfit(const BattleProgressData& record, int levelId) {
    if (!deskOfStep(levelId, record.order))
        return "its step " + std::to_string(record.order) + " is not a step of level " + std::to_string(levelId);
    // The first misfit is enough, as the snapshot is kept or dropped as a whole.
    for (const Value& element : record.progressCacheList)
        if (std::string why = cardMisfit(element); !why.empty()) return why;
    return {};
}

} // namespace

void BattleSnapshot::take(BattleProcessDataHandler& handler, int levelId, int order, IBattleSnapshotTable& table) {
    handler.setCacheData(levelId, order, table.getCardCacheMaps(), false);
}

void BattleSnapshot::clearOnVictory(BattleProcessDataHandler& handler, int levelId) {
    // With the clear flag set, BattleProgressData::setCacheData() resets the step and the cards
    // whatever is passed for them.
    handler.setCacheData(levelId, -1, ValueList(), true);
}

BattleResume BattleSnapshot::resume(BattleProcessDataHandler& handler, int levelId, IBattleSnapshotTable& table) {
    BattleProgressData* record = handler.getProgressData(levelId);
    // These cases simply have no battle to resume, so they return without a warning and leave the
    // record alone.
    if (!record || record->nowLevelID != levelId || record->progressCacheList.empty()) return {};
    if (std::string why = snapshotMisfit(*record, levelId); !why.empty()) {
        Debuger::LogWarning("BattleSnapshot: dropped the saved battle of level " + std::to_string(levelId) + " (" +
                            why + "); the level starts afresh");
        handler.clearProgressData(levelId);
        return {};
    }

    // The step is known to exist here, since snapshotMisfit() has looked up the same desk.
    BattleResume result{true, deskOfStep(levelId, record->order)};
    table.setCurrentOrder(record->order);
    // The records belong to `record` and are destroyed by the next getCacheDataList() call, so
    // nothing inside this loop may call it again.
    for (const auto& card : record->getCacheDataList()) {
        const CardData* data = MainData::Instance().findCardData(card->id);
        if (!data) continue; // checked above
        ValueMap parameters;
        parameters["groupDataList"] = bossPhasesOf(card->bossGroupId);
        // A bare pointer that does not keep the record alive. toObject() compares exact types, so
        // the receiver must ask for CardCacheData and gets null for a base class.
        parameters["cacheData"] = Value::object(card.get());
        table.addCardFromSnapshot(*data, card->slotName, card->level, std::move(parameters));
    }
    return result;
}

} // namespace QuillFrameWork
