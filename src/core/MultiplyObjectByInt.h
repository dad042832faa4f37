#pragma once
// An int combined from keyed values by product or sum.
#include "core/KeyedModifier.h"

class MultiplyObjectByInt : public KeyedModifier<int> {
public:
    MultiplyObjectByInt(int baseValue, int calculate) : KeyedModifier(baseValue, calculate) {}

    void set(const std::string& key, int value) {
        _ps[key] = value;
        reset();
    }
};
