#pragma once
// Names of enumeration values. Tables read some kinds by name and log lines
// print names, so every enumeration of the game is declared with QUILL_ENUM,
// which keeps the list of names and values in one place:
//
//     QUILL_ENUM(CostType, None = 0, LoseLife = 1, LoseSkill = 2)
//
// Every entry must carry an explicit integer value (gaps are meaningful).
// Then enumName(CostType::LoseLife) == "LoseLife" and
// enumFromName<CostType>("LoseSkill") == CostType::LoseSkill.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace QuillFrameWork {

template <class E>
struct EnumTag {};

template <class E>
struct EnumEntry {
    E value;
    std::string_view name;
};

namespace detail {
// Splits "a = 1, b = -2" into its names and values. Throws std::logic_error
// on an entry without an integer value, which only a wrong declaration causes.
std::vector<std::pair<std::string_view, int32_t>> parseEnumSource(std::string_view source);
} // namespace detail

// Every declared value of E, in declaration order.
template <class E>
const std::vector<EnumEntry<E>>& enumEntries() {
    static const std::vector<EnumEntry<E>> entries = [] {
        std::vector<EnumEntry<E>> out;
        for (auto& [name, value] : detail::parseEnumSource(enumSource(EnumTag<E>{})))
            out.push_back(EnumEntry<E>{static_cast<E>(value), name});
        return out;
    }();
    return entries;
}

// The name of a declared value; empty for a value that has no name.
template <class E>
std::string_view enumName(E value) {
    for (auto& e : enumEntries<E>())
        if (e.value == value) return e.name;
    return {};
}

// The name, or the number for a value that has no name (for log lines).
template <class E>
std::string enumText(E value) {
    auto name = enumName(value);
    if (!name.empty()) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// Exact, case-sensitive match of a declared name.
template <class E>
std::optional<E> enumFromName(std::string_view name) {
    for (auto& e : enumEntries<E>())
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value if the number is one of E's declared values.
template <class E>
std::optional<E> enumFromInt(int32_t number) {
    for (auto& e : enumEntries<E>())
        if (static_cast<int32_t>(e.value) == number) return e.value;
    return std::nullopt;
}

template <class E>
bool isEnumDefined(E value) {
    return !enumName(value).empty();
}

template <class E>
constexpr int32_t toInt(E value) {
    return static_cast<int32_t>(value);
}

} // namespace QuillFrameWork

#define QUILL_ENUM_STRINGIFY(...) #__VA_ARGS__

// Declares `enum class Name : int32_t { ... }` in the current namespace and
// registers its names for the functions above.
#define QUILL_ENUM(Name, ...)                                                              \
    enum class Name : int32_t { __VA_ARGS__ };                                             \
    constexpr std::string_view enumSource(::QuillFrameWork::EnumTag<Name>) {               \
        return QUILL_ENUM_STRINGIFY(__VA_ARGS__);                                          \
    }

// The same for an enumeration nested in a class (use inside the class body).
#define QUILL_NESTED_ENUM(Name, ...)                                                       \
    enum class Name : int32_t { __VA_ARGS__ };                                             \
    friend constexpr std::string_view enumSource(::QuillFrameWork::EnumTag<Name>) {        \
        return QUILL_ENUM_STRINGIFY(__VA_ARGS__);                                          \
    }
