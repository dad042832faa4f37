#pragma once
// One command over the engine bridge: which native service, which method,
// its named arguments, and whether the service answers it. A one-time
// command (no answer expected) is fire-and-forget.
#include "core/Value.h"

#include <string>

namespace QuillFrameWork {

struct BridgeCommand {
    std::string service;
    std::string method;
    ValueMap arguments;
    bool expectsAnswer = true;

    // The argument's text, "" when absent.
    std::string text(const std::string& name) const;
};

} // namespace QuillFrameWork
