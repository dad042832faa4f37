/*
 * Turns an input word into its kind by exact, case-sensitive match; "Drag" or an empty word gives
 * none.
 */
#include "tools/SimSession.h"

namespace QuillTools {

std::optional<InputKind> inputKindNamed(const std::string& name) {
    if (name == "drag") return InputKind::Drag;
    if (name == "keys") return InputKind::Keys;
    if (name == "click") return InputKind::Click;
    if (name == "pad") return InputKind::Pad;
    return std::nullopt;
}

} // namespace QuillTools
