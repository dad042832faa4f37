#pragma once
// Reads a value of a wanted type from a dynamic value; a none value or one
// that does not convert gives the caller's default. Text converts to numbers
// by parsing it.
#include "core/EnumTable.h"
#include "core/MethodTable.h"
#include "core/Value.h"

#include <string>
#include <string_view>

struct ObjectConvert {
    using Value = QuillFrameWork::Value;
    using ValueList = QuillFrameWork::ValueList;
    using ValueMap = QuillFrameWork::ValueMap;

    static int toInt(const Value& value, int fallback = 0) { return value.toInt(fallback); }
    static float toFloat(const Value& value, float fallback = 0.f) { return value.toFloat(fallback); }
    static bool toBool(const Value& value, bool fallback = false) { return value.toBool(fallback); }
    static std::string toString(const Value& value, const std::string& fallback = "") {
        return value.toText(fallback);
    }
    // Only string-to-value maps and lists are accepted; anything else is none.
    static const ValueMap* toMap(const Value& value) { return value.asMap(); }
    static const ValueList* toList(const Value& value) { return value.asList(); }

    // An enumeration value from its name or its number.
    template <class E>
    static E toEnum(const Value& value, E fallback) {
        if (value.kind() == Value::Kind::Text)
            if (auto byName = QuillFrameWork::enumFromName<E>(value.toText())) return *byName;
        if (value.isNone()) return fallback;
        int number = value.toInt(QuillFrameWork::toInt(fallback));
        return static_cast<E>(number);
    }

    // Calls the object's method of that name; a missing object or name does
    // nothing. True if a method ran.
    static bool invokeMethod(MethodInvoker* object, std::string_view name, const ValueList& args = {}) {
        return object ? object->invokeMethod(name, args) : false;
    }
};
