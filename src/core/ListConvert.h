#pragma once
// List helpers: value reads by index and the random picks that dealing and
// loot use.
#include "core/IntConvert.h"
#include "core/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ListConvertDetail {
void logWeightPickFailed();
int64_t randomBelow(int64_t n);  // [0, n); 0 when n <= 0

template <class T>
int weightOf(const T& element) {
    if constexpr (requires { element->weight(); })
        return element ? element->weight() : 0;
    else
        return element.weight();
}
} // namespace ListConvertDetail

struct ListConvert {
    using ValueList = QuillFrameWork::ValueList;
    using ValueMap = QuillFrameWork::ValueMap;

    // Reads by index; a missing list or index, or a none value, gives the default.
    static int getInt(const ValueList* list, size_t index, int fallback = 0);
    static float getFloat(const ValueList* list, size_t index, float fallback = 0.f);
    static bool getBool(const ValueList* list, size_t index, bool fallback = false);
    static std::string getString(const ValueList* list, size_t index, const std::string& fallback = "");
    static const ValueMap* getMap(const ValueList* list, size_t index);
    static const ValueList* getList(const ValueList* list, size_t index);

    // A uniformly random element (removed if asked); the empty value for an
    // empty list.
    template <class T>
    static T getRandomOne(std::vector<T>& list, bool remove = false) {
        if (list.empty()) return T{};
        auto index = static_cast<size_t>(IntConvert::toCCRandomIndex(static_cast<int>(list.size())));
        T picked = list[index];
        if (remove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        return picked;
    }
    template <class T>
    static T getRandomOneByRemove(std::vector<T>& list) {
        return getRandomOne(list, true);
    }

    // An element picked with probability proportional to its weight
    // (removed if asked). Elements of weight 0 are never picked; a negative
    // weight counts as 0. Gives the empty value for an empty list, and logs
    // when every weight is 0.
    template <class T>
    static T getRandomOneByWeight(std::vector<T>& list, bool remove = false) {
        if (list.empty()) return T{};
        int64_t sum = 0;
        for (auto& e : list) sum += positiveWeight(e);
        int64_t r = ListConvertDetail::randomBelow(sum);
        for (size_t i = 0; i < list.size(); ++i) {
            int w = positiveWeight(list[i]);
            if (w == 0) continue;
            r -= w;
            if (r < 0) {
                T picked = list[i];
                if (remove) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return picked;
            }
        }
        ListConvertDetail::logWeightPickFailed();
        return T{};
    }
    template <class T>
    static T getRandomOneByWeightRemove(std::vector<T>& list) {
        return getRandomOneByWeight(list, true);
    }

private:
    template <class T>
    static int positiveWeight(const T& element) {
        int w = ListConvertDetail::weightOf(element);
        return w > 0 ? w : 0;
    }
};
