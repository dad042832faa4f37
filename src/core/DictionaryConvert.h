/*
 * Typed reads go through two steps: get finds the value or a none value, then that value converts
 * itself, taking the caller's fallback along. Because get always returns a reference to some
 * value, the conversions chain on it without a check for a null map or a missing key. The struct
 * holds no state, and the map is only read.
 */
#pragma once
// Reads from a string-to-value map by key; a missing map or key, or a none
// value, gives the caller's default.
#include "core/ObjectConvert.h"

#include <string>

struct DictionaryConvert {
    using Value = QuillFrameWork::Value;
    using ValueList = QuillFrameWork::ValueList;
    using ValueMap = QuillFrameWork::ValueMap;

    // The value under the key, or none.
    static const Value& get(const ValueMap* map, const std::string& key);

    static int getInt(const ValueMap* map, const std::string& key, int fallback = 0) {
        return get(map, key).toInt(fallback);
    }
    static float getFloat(const ValueMap* map, const std::string& key, float fallback = 0.f) {
        return get(map, key).toFloat(fallback);
    }
    static bool getBool(const ValueMap* map, const std::string& key, bool fallback = false) {
        return get(map, key).toBool(fallback);
    }
    // Returns a copy, so the text stays valid after the map changes or is destroyed.
    static std::string getString(const ValueMap* map, const std::string& key, const std::string& fallback = "") {
        return get(map, key).toText(fallback);
    }
    static const ValueMap* getMap(const ValueMap* map, const std::string& key) { return get(map, key).asMap(); }
    static const ValueList* getList(const ValueMap* map, const std::string& key) { return get(map, key).asList(); }
    // E is deduced from the fallback, so callers need not spell out the enumeration.
    template <class E>
    static E getEnum(const ValueMap* map, const std::string& key, E fallback) {
        return ObjectConvert::toEnum(get(map, key), fallback);
    }

    // The reference forms pass the map's address to the pointer forms above, which keeps the
    // lookup rules in one place. getMap, getList and getEnum have no such form and need a pointer.
    static int getInt(const ValueMap& map, const std::string& key, int fallback = 0) { return getInt(&map, key, fallback); }
    static float getFloat(const ValueMap& map, const std::string& key, float fallback = 0.f) {
        return getFloat(&map, key, fallback);
    }
    static bool getBool(const ValueMap& map, const std::string& key, bool fallback = false) {
        return getBool(&map, key, fallback);
    }
    static std::string getString(const ValueMap& map, const std::string& key, const std::string& fallback = "") {
        return getString(&map, key, fallback);
    }
};
