#pragma once
// A value range; a draw from an int range lies in [min, max) and is min when
// max <= min; a draw from a float range is min + [0, 1) * (max - min).
#include "core/RandomSync.h"

#include <cstdint>
#include <type_traits>

template <class T>
class RangeObject {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, float>, "int or float ranges");

public:
    RangeObject() = default;
    explicit RangeObject(T value) : min(value), max(value) {}
    RangeObject(T low, T high) : min(low), max(high) {}

    T min{};
    T max{};

    T random() const {
        if constexpr (std::is_same_v<T, int>) {
            int64_t span = static_cast<int64_t>(max) - min;
            if (span <= 0) return min;
            return static_cast<int>(min + RandomSync::CCRANDOM() % span);
        } else {
            return min + RandomSync::CCRANDOM_0_1() * (max - min);
        }
    }
    explicit operator T() const { return random(); }
};
