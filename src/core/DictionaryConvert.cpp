/*
 * Looks up a key; a miss yields one shared static none value, so the returned reference never
 * dangles.
 */
#include "core/DictionaryConvert.h"

const QuillFrameWork::Value& DictionaryConvert::get(const ValueMap* map, const std::string& key) {
    static const Value none;
    if (!map) return none;
    auto it = map->find(key);
    return it == map->end() ? none : it->second;
}
