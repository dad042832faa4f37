#pragma once
// A float combined from keyed factors (the table's time scales: base 1, Mul).
#include "core/KeyedModifier.h"

class MultiplyObjectByFloat : public AddableKeyedModifier<float> {
public:
    MultiplyObjectByFloat(float baseValue, int calculate) : AddableKeyedModifier(baseValue, calculate) {}

    void remove(const std::string& key) {
        _ps.erase(key);
        reset();
    }
};
