#pragma once
// Each record lists its columns once: the column name as the tables write it
// and the member it fills. The member's type picks the conversion (see
// RowReader). The same list turns a record into a value map and back, which
// is what the JSON saves use.
#include "core/GameVocabulary.h"
#include "core/Value.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace QuillFrameWork {

template <class R>
using FieldPointer = std::variant<int R::*, std::string R::*, float R::*, bool R::*, CardType R::*,
                                  LanguageType R::*, SkillConditionType R::*, EffectTarget R::*, CostType R::*>;

template <class R>
struct Column {
    std::string_view name;
    FieldPointer<R> field;
};

template <class R>
using ColumnList = std::vector<Column<R>>;

template <class R>
const Column<R>* findColumn(std::string_view name) {
    for (const Column<R>& column : R::columns())
        if (column.name == name) return &column;
    return nullptr;
}

namespace detail {
inline Value toValue(int v) { return Value(v); }
inline Value toValue(float v) { return Value(v); }
inline Value toValue(bool v) { return Value(v); }
inline Value toValue(const std::string& v) { return Value(v); }
template <class E>
Value toValue(E v) {
    return Value(static_cast<int>(v));
}

// Whether a saved value is of its member's kind; a save of ours never
// writes "7" for 7, so anything else is a damaged or hand-edited file.
inline bool fitsMember(const Value& v, const int&) { return v.kind() == Value::Kind::Int; }
inline bool fitsMember(const Value& v, const float&) { return v.isNumber(); }
inline bool fitsMember(const Value& v, const bool&) { return v.kind() == Value::Kind::Bool; }
inline bool fitsMember(const Value& v, const std::string&) { return v.kind() == Value::Kind::Text; }
template <class E>
bool fitsMember(const Value& v, const E&) {
    return v.kind() == Value::Kind::Int;
}

inline void fromValue(const Value& v, int& out) { out = v.toInt(out); }
inline void fromValue(const Value& v, float& out) { out = v.toFloat(out); }
inline void fromValue(const Value& v, bool& out) { out = v.toBool(out); }
inline void fromValue(const Value& v, std::string& out) { out = v.toText(out); }
template <class E>
void fromValue(const Value& v, E& out) {
    out = static_cast<E>(v.toInt(static_cast<int>(out)));
}
} // namespace detail

// "id" and every listed column, by column name; enumerations as numbers.
template <class R>
ValueMap recordToValues(const R& record) {
    ValueMap values;
    values["id"] = Value(record.id);
    for (const Column<R>& column : R::columns())
        std::visit([&](auto member) { values[std::string(column.name)] = detail::toValue(record.*member); },
                   column.field);
    return values;
}

// Sets the members whose names are keys of the map; the others keep their values.
template <class R>
void recordFromValues(R& record, const ValueMap& values) {
    if (auto it = values.find("id"); it != values.end()) record.id = it->second.toInt(record.id);
    for (const Column<R>& column : R::columns()) {
        auto it = values.find(std::string(column.name));
        if (it == values.end() || it->second.isNone()) continue;
        std::visit([&](auto member) { detail::fromValue(it->second, record.*member); }, column.field);
    }
}

// A saved field that was not taken: its name and its value as JSON.
struct RejectedField {
    std::string name;
    std::string value;
};

// recordFromValues for saved files: a value of the wrong kind for its
// member is not taken (the member keeps its value) and is returned.
template <class R>
std::vector<RejectedField> recordFromSavedValues(R& record, const ValueMap& values) {
    std::vector<RejectedField> rejected;
    if (auto it = values.find("id"); it != values.end()) {
        if (detail::fitsMember(it->second, record.id)) record.id = it->second.toInt(record.id);
        else rejected.push_back({"id", it->second.toJson()});
    }
    for (const Column<R>& column : R::columns()) {
        auto it = values.find(std::string(column.name));
        if (it == values.end()) continue;
        std::visit(
            [&](auto member) {
                if (detail::fitsMember(it->second, record.*member)) detail::fromValue(it->second, record.*member);
                else rejected.push_back({std::string(column.name), it->second.toJson()});
            },
            column.field);
    }
    return rejected;
}

} // namespace QuillFrameWork
