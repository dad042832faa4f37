/*
 * Turns one card of a battle snapshot into a key-value map and back. Both directions rely on the
 * same key names, so a key renamed in one method must be renamed in the other, or the field reads
 * back as its default.
 */
#include "data/CardCacheData.h"

namespace QuillFrameWork {

void CardCacheData::initializeByParameters(const ValueMap& parameters) {
    id = getInt(parameters, "id", 0);
    life = getInt(parameters, "life", 0);
    point = getInt(parameters, "point", 0);
    defence = getInt(parameters, "defence", 0);
    slotName = static_cast<SlotName>(getInt(parameters, "slotName", 0));
    level = getInt(parameters, "level", 0);
    maxPoint = getInt(parameters, "maxPoint", 0);
    tempLootLevel = getInt(parameters, "tempLootLevel", 0);
    bossGroupId = getInt(parameters, "bossGroupId", 0);
    // Cleared first, so that filling an object again from a map without a mark does not keep the
    // old one.
    tempLootMark.reset();
    if (auto it = parameters.find("tempLootMark"); it != parameters.end() && !it->second.isNone())
        tempLootMark = it->second.toText();
}

ValueMap CardCacheData::toCacheMap(bool isBossCard) const {
    ValueMap map;
    map["id"] = Value(id);
    map["life"] = Value(life);
    map["point"] = Value(point);
    map["defence"] = Value(defence);
    map["slotName"] = Value(toInt(slotName));
    map["level"] = Value(level);
    map["maxPoint"] = Value(maxPoint);
    map["tempLootLevel"] = Value(tempLootLevel);
    map["tempLootMark"] = tempLootMark ? Value(*tempLootMark) : Value();
    // Without the key the reader falls back to 0.
    if (isBossCard) map["bossGroupId"] = Value(bossGroupId);
    return map;
}

bool CardCacheData::operator==(const CardCacheData& o) const {
    return id == o.id && life == o.life && point == o.point && defence == o.defence && slotName == o.slotName &&
           level == o.level && maxPoint == o.maxPoint && tempLootMark == o.tempLootMark &&
           tempLootLevel == o.tempLootLevel && bossGroupId == o.bossGroupId;
}

} // namespace QuillFrameWork
