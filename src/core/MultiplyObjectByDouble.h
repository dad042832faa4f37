#pragma once
// A double combined from keyed values by product or sum.
#include "core/KeyedModifier.h"

class MultiplyObjectByDouble : public AddableKeyedModifier<double> {
public:
    MultiplyObjectByDouble(double baseValue, int calculate) : AddableKeyedModifier(baseValue, calculate) {}
};
