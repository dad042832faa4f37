#pragma once
// The data modules of the key-value store and the handler class of each.
// The store keeps each module's JSON under its module name.
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {

struct DataModule {
    static constexpr std::string_view none = "none";
    static constexpr std::string_view system = "system";
    static constexpr std::string_view battleProgress = "battleProgress";

    // The modules in the order the store creates their handlers.
    static const std::vector<std::string>& moduleList();
    // The handler class of a module; empty for a module without one ("none").
    static std::string handlerClassName(std::string_view module);
};

} // namespace QuillFrameWork
