/*
 * Couples the cached values with the dirty mark: toCache fills the cache and sets the mark,
 * dropAction resets both.
 */
#include "data/handlers/ModuleDataHandler.h"

namespace QuillFrameWork {

const ValueMap& ModuleDataHandler::toCache() {
    UnitSimpleData::toCache();
    _saveByUpdate = true;
    return cacheData;
}

void ModuleDataHandler::dropAction() {
    cacheData.clear();
    _saveByUpdate = false;
}

} // namespace QuillFrameWork
