#pragma once
// Base of the module handlers: an id and the serialised form (cacheData)
// that the module store writes as JSON.
#include "core/Value.h"

namespace QuillFrameWork {

class UnitSimpleData {
public:
    UnitSimpleData() { UnitSimpleData::initialized(); }
    UnitSimpleData(const UnitSimpleData&) = default;
    UnitSimpleData& operator=(const UnitSimpleData&) = default;
    virtual ~UnitSimpleData() = default;

    // Starts with an empty cacheData.
    virtual void initialized();
    // With a map, reloadDataByData; with none, reloadDataByConfig.
    virtual void reloadData(const ValueMap* parameters);
    virtual void reloadDataByConfig() {}
    // id from "id" (0 if absent).
    virtual void reloadDataByData(const ValueMap& parameters);
    // Writes "id" into cacheData and answers it.
    virtual const ValueMap& toCache();

    int id = 0;
    ValueMap cacheData;
};

} // namespace QuillFrameWork
