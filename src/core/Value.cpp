/*
 * Converts the dynamic value between its kinds, to and from JSON, and compares it. The scalar
 * conversions switch on the stored kind and hand back the caller's fallback when nothing fits;
 * text goes through two strict parsers that accept the whole string or nothing. JSON passes
 * through a recursive pair of converters, with the limits checked before any parsing. Lookups that
 * miss return one shared none value, so callers get a valid reference either way.
 */
#include "core/Value.h"

#include "core/JsonLimits.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace QuillFrameWork {
namespace {

// Static, so the reference that operator[] and at() return for a miss outlives the call.
const Value& noneValue() {
    static const Value none;
    return none;
}

// Trims blanks at both ends, then requires the number to fill the rest. "12.5" stops at the dot
// and fails, as do an empty text and a number beyond int.
bool parseInt(const std::string& s, int& out) {
    const char* b = s.data();
    const char* e = b + s.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r')) --e;
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (b < e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

// stof throws on text without a number and on overflow; both come back as false. `out` is written
// only on success, and trailing text such as "5px" is refused.
bool parseFloat(const std::string& s, float& out) {
    try {
        size_t used = 0;
        float v = std::stof(s, &used);
        while (used < s.size() && (s[used] == ' ' || s[used] == '\r')) ++used;
        if (used != s.size()) return false;
        out = v;
        return true;
    } catch (...) {
        return false;
    }
}

// Truncates; a float outside the int range (or not finite) has no int value.
int floatToInt(float f, int fallback) {
    // The bounds are not symmetric: 2147483648 is one more than the largest int, which a float
    // cannot hold exactly, so the upper test is >=. The lower bound is itself a valid int and
    // passes.
    if (!std::isfinite(f) || f >= 2147483648.f || f < -2147483648.f) return fallback;
    return static_cast<int>(f);
}

nlohmann::json toJsonValue(const Value& v) {
    switch (v.kind()) {
    case Value::Kind::None: return nullptr;
    case Value::Kind::Int: return v.toInt();
    case Value::Kind::Float: return v.toFloat();
    case Value::Kind::Bool: return v.toBool();
    case Value::Kind::Text: return v.toText();
    case Value::Kind::List: {
        auto arr = nlohmann::json::array();
        for (auto& e : *v.asList()) arr.push_back(toJsonValue(e));
        return arr;
    }
    case Value::Kind::Map: {
        auto obj = nlohmann::json::object();
        for (auto& [k, e] : *v.asMap()) obj[k] = toJsonValue(e);
        return obj;
    }
    case Value::Kind::Object: return nullptr;
    }
    return nullptr;
}

Value fromJsonValue(const nlohmann::json& j) {
    if (j.is_null()) return {};
    if (j.is_boolean()) return Value(j.get<bool>());
    // Tested before is_number(), which is true for integers as well; in the other order 3 would
    // come back as a float.
    if (j.is_number_integer()) return Value(j.get<long long>());
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_array()) {
        ValueList list;
        for (auto& e : j) list.push_back(fromJsonValue(e));
        return Value(std::move(list));
    }
    ValueMap map;
    for (auto it = j.begin(); it != j.end(); ++it) map[it.key()] = fromJsonValue(it.value());
    return Value(std::move(map));
}

} // namespace

int Value::toInt(int fallback) const {
    switch (kind()) {
    case Kind::Int: return std::get<int>(data_);
    case Kind::Float: {
        return floatToInt(std::get<float>(data_), fallback);
    }
    case Kind::Bool: return std::get<bool>(data_) ? 1 : 0;
    case Kind::Text: {
        int out = 0;
        // The integer reading comes first because a float would round long numbers: "16777217"
        // would become 16777216. "12.5" fails here and is truncated to 12 below, while
        // "3000000000" fits neither way and gives the fallback.
        if (parseInt(std::get<std::string>(data_), out)) return out;
        float f = 0;
        if (parseFloat(std::get<std::string>(data_), f)) return floatToInt(f, fallback);
        return fallback;
    }
    default: return fallback;
    }
}

float Value::toFloat(float fallback) const {
    switch (kind()) {
    case Kind::Int: return static_cast<float>(std::get<int>(data_));
    case Kind::Float: return std::get<float>(data_);
    case Kind::Bool: return std::get<bool>(data_) ? 1.f : 0.f;
    case Kind::Text: {
        float out = 0;
        return parseFloat(std::get<std::string>(data_), out) ? out : fallback;
    }
    default: return fallback;
    }
}

bool Value::toBool(bool fallback) const {
    switch (kind()) {
    case Kind::Int: return std::get<int>(data_) != 0;
    case Kind::Float: return std::get<float>(data_) != 0.f;
    case Kind::Bool: return std::get<bool>(data_);
    case Kind::Text: {
        // Only these spellings count. Other text, even "2" or " true", gives the fallback,
        // although the Int 2 is true.
        const auto& s = std::get<std::string>(data_);
        if (s == "true" || s == "True" || s == "TRUE" || s == "1") return true;
        if (s == "false" || s == "False" || s == "FALSE" || s == "0") return false;
        return fallback;
    }
    default: return fallback;
    }
}

std::string Value::toText(const std::string& fallback) const {
    switch (kind()) {
    case Kind::Int: return std::to_string(std::get<int>(data_));
    case Kind::Float: {
        // The JSON writer keeps the text short and exact: 1.5 gives "1.5" where std::to_string
        // would give "1.500000", and a whole 2 gives "2.0".
        nlohmann::json j = std::get<float>(data_);
        return j.dump();
    }
    case Kind::Bool: return std::get<bool>(data_) ? "true" : "false";
    case Kind::Text: return std::get<std::string>(data_);
    case Kind::List:
    case Kind::Map: return toJson();
    default: return fallback;
    }
}

const ValueList* Value::asList() const {
    auto* p = std::get_if<std::shared_ptr<ValueList>>(&data_);
    return p ? p->get() : nullptr;
}
const ValueMap* Value::asMap() const {
    auto* p = std::get_if<std::shared_ptr<ValueMap>>(&data_);
    return p ? p->get() : nullptr;
}
// Copies of a Value share one list through the shared_ptr, so an edit through this pointer shows
// in all of them. asMap() behaves the same way.
ValueList* Value::asList() {
    auto* p = std::get_if<std::shared_ptr<ValueList>>(&data_);
    return p ? p->get() : nullptr;
}
ValueMap* Value::asMap() {
    auto* p = std::get_if<std::shared_ptr<ValueMap>>(&data_);
    return p ? p->get() : nullptr;
}

// A value that is not a map also reads as none, so lookups can be chained: v["a"]["b"] is none
// when "a" is missing.
const Value& Value::operator[](const std::string& key) const {
    if (auto* m = asMap()) {
        auto it = m->find(key);
        if (it != m->end()) return it->second;
    }
    return noneValue();
}

const Value& Value::at(size_t index) const {
    if (auto* l = asList(); l && index < l->size()) return (*l)[index];
    return noneValue();
}

bool Value::operator==(const Value& other) const {
    // No conversion takes place here: the Int 1 and the Float 1.0 are unequal.
    if (kind() != other.kind()) return false;
    switch (kind()) {
    // Lists and maps are compared by content; the default branch would only compare their shared
    // pointers.
    case Kind::List: return *asList() == *other.asList();
    case Kind::Map: return *asMap() == *other.asMap();
    default: return data_ == other.data_;
    }
}

std::string Value::toJson() const { return toJsonValue(*this).dump(); }

// A none result alone does not mean failure, since the text "null" also yields none, with `ok`
// true. `error` is written only on failure and otherwise keeps its old content.
Value Value::fromJson(const std::string& text, bool* ok, std::string* error) {
    if (ok) *ok = false;
    std::string why = JsonLimits::check(text);
    if (why.empty()) {
        try {
            Value value = fromJsonValue(nlohmann::json::parse(text));
            if (ok) *ok = true;
            return value;
        } catch (const std::exception& e) {
            why = e.what();
        }
    }
    if (error) *error = why;
    return {};
}

// The fallback serves twice: for a missing key and for a value that cannot convert.
int getInt(const ValueMap& map, const std::string& key, int fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.toInt(fallback);
}
float getFloat(const ValueMap& map, const std::string& key, float fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.toFloat(fallback);
}
bool getBool(const ValueMap& map, const std::string& key, bool fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second.toBool(fallback);
}
std::string getText(const ValueMap& map, const std::string& key, const std::string& fallback) {
    auto it = map.find(key);
    return it == map.end() || it->second.isNone() ? fallback : it->second.toText(fallback);
}

} // namespace QuillFrameWork
