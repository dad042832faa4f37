/*
 * Lists the store's modules and gives the handler class name of each. A new module needs an entry
 * in both functions, and its class name must be one that registerSaveClasses registers.
 */
#include "data/handlers/DataModule.h"

namespace QuillFrameWork {

const std::vector<std::string>& DataModule::moduleList() {
    static const std::vector<std::string> modules = {std::string(system), std::string(battleProgress)};
    return modules;
}

std::string DataModule::handlerClassName(std::string_view module) {
    if (module == system) return "SystemDataHandler";
    if (module == battleProgress) return "BattleProcessDataHandler";
    return {};
}

} // namespace QuillFrameWork
