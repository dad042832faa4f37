#pragma once
// How well one colour reads on another: the contrast ratio of the web's
// accessibility rules, 1 (the same) to 21 (black on white). Body text wants
// at least 4.5, large lettering 3.
#include "host/Color.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

inline float contrastRatio(Color a, Color b) {
    auto luminance = [](Color c) {
        auto channel = [](float v) { return v <= 0.03928f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
    };
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

} // namespace QuillHost
