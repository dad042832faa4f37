/*
 * Finds states and parameters by exact name in a linear scan; the first match wins and null means
 * none.
 */
#include "host/AnimatorController.h"

namespace QuillHost {

const AnimatorState* AnimatorController::state(const std::string& n) const {
    for (auto& s : states)
        if (s.name == n) return &s;
    return nullptr;
}

const AnimatorParameter* AnimatorController::parameter(const std::string& n) const {
    for (auto& p : parameters)
        if (p.name == n) return &p;
    return nullptr;
}

} // namespace QuillHost
