#pragma once
// A keyed lock or vote: with base true and And, any key set to false holds
// the result false until that key is set true again or removed.
#include "core/KeyedModifier.h"

class MultiplyObjectByBool : public KeyedModifier<bool> {
public:
    MultiplyObjectByBool(bool baseValue, int calculate) : KeyedModifier(baseValue, calculate) {}

    void set(const std::string& key, bool value) {
        _ps[key] = value;
        reset();
    }
    void remove(const std::string& key) {
        if (_ps.erase(key) > 0) reset();
    }
};
