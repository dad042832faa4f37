/*
 * Moves the id between a parameter map and cacheData.
 */
#include "data/handlers/UnitSimpleData.h"

namespace QuillFrameWork {

void UnitSimpleData::initialized() { cacheData = ValueMap(); }

void UnitSimpleData::reloadData(const ValueMap* parameters) {
    if (parameters)
        reloadDataByData(*parameters);
    else
        reloadDataByConfig();
}

void UnitSimpleData::reloadDataByData(const ValueMap& parameters) { id = getInt(parameters, "id", 0); }

// Replaces only the "id" entry, so fields a derived handler wrote beforehand stay in the map.
const ValueMap& UnitSimpleData::toCache() {
    cacheData["id"] = Value(id);
    return cacheData;
}

} // namespace QuillFrameWork
