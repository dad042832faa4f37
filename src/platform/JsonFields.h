#pragma once
// Reading the account service's JSON the forgiving way its records ask
// for: a missing key, or one of the wrong kind, reads as empty (none, 0 or
// false). Included by .cpp files only: it brings in nlohmann/json.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace QuillFrameWork::JsonFields {

inline const nlohmann::json* member(const nlohmann::json& j, const char* key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

inline std::string text(const nlohmann::json& j, const char* key) {
    const nlohmann::json* m = member(j, key);
    return m && m->is_string() ? m->get<std::string>() : std::string();
}

inline int integer(const nlohmann::json& j, const char* key) {
    const nlohmann::json* m = member(j, key);
    if (!m || !m->is_number()) return 0;
    if (m->is_number_integer()) {
        long long v = m->get<long long>();
        return v < INT32_MIN || v > INT32_MAX ? 0 : static_cast<int>(v);
    }
    return 0;
}

inline bool flag(const nlohmann::json& j, const char* key) {
    const nlohmann::json* m = member(j, key);
    return m && m->is_boolean() && m->get<bool>();
}

inline std::vector<std::string> texts(const nlohmann::json& j, const char* key) {
    std::vector<std::string> out;
    const nlohmann::json* m = member(j, key);
    if (!m || !m->is_array()) return out;
    for (const auto& item : *m)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

inline const nlohmann::json& object(const nlohmann::json& j, const char* key) {
    static const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json* m = member(j, key);
    return m && m->is_object() ? *m : empty;
}

// The text as JSON; a discarded value (not JSON) when it cannot be read.
inline nlohmann::json parse(const std::string& text) {
    return nlohmann::json::parse(text, nullptr, false);
}

} // namespace QuillFrameWork::JsonFields
