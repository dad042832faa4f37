/*
 * Creates the data handlers by class name, fills each from its stored JSON text and writes changed
 * ones back. Startup opens the store first, then loads a handler before putting it in the map, so
 * the map holds only loaded handlers. Each update turns the cache of every handler that asks for
 * saving into JSON, and then lets the store flush.
 */
#include "data/DataBaseManager.h"

#include "data/DataUtils.h"
#include "data/PlayerPrefAccess.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "data/handlers/DataModule.h"
#include "data/handlers/SystemDataHandler.h"
#include "core/Debuger.h"

#include <exception>

namespace QuillFrameWork {

void DataBaseManager::OnInit() {
    databaseAccess = std::make_unique<PlayerPrefAccess>();
    databaseAccess->registerKey({std::string(DataModule::system), std::string(DataModule::battleProgress)});
    for (const std::string& module : DataModule::moduleList()) {
        // A module with no class name, or whose class cannot be created, is skipped and gets no
        // map entry, so handlerOf() answers null for it.
        std::string className = DataModule::handlerClassName(module);
        if (className.empty()) continue;
        std::unique_ptr<IDataHandler> handler = DataUtils::Instance().getActivator<IDataHandler>(className);
        if (!handler) continue;
        loadModule(module, *handler);
        dataHandlers[module] = std::move(handler);
    }
}

// Calls reloadData() exactly once on each path: with the parsed map, or with null when the text is
// empty or unusable.
void DataBaseManager::loadModule(const std::string& module, IDataHandler& handler) {
    std::string text = databaseAccess->getValue(module);
    if (text.empty()) {
        handler.reloadData(nullptr);
        return;
    }
    bool parsed = false;
    // Preset for text that parses but is not an object, such as a plain number.
    std::string why = "not a JSON object";
    Value value = Value::fromJson(text, &parsed, &why);
    // The map belongs to the local value, so the pointer is good only during the reloadData()
    // call.
    if (const ValueMap* map = parsed ? value.asMap() : nullptr) {
        handler.reloadData(map);
        return;
    }
    // Keep the unreadable text beside the module, so the defaults written
    // later do not destroy it.
    const std::string aside = module + ".bad";
    databaseAccess->setValue(aside, text);
    Debuger::LogError("DataBaseManager: the stored \"" + module + "\" is unreadable (" + why + "); kept it as \"" +
                      aside + "\" and started the module from its defaults");
    handler.reloadData(nullptr);
}

void DataBaseManager::update(float dt) {
    for (auto& [module, handler] : dataHandlers) {
        if (!handler->saveByUpdate()) continue;
        handler->saveAction();
        try {
            databaseAccess->setValue(module, Value(handler->getCache()).toJson());
        } catch (const std::exception& error) {
            // Text that is not UTF-8 cannot go into JSON; keep what is stored.
            Debuger::LogError("DataBaseManager: could not write \"" + module + "\": " + error.what());
        }
    }
    // Runs after the loop so that values set in this frame can be flushed in the same frame.
    databaseAccess->update(dt);
}

IDataHandler* DataBaseManager::handlerOf(const std::string& module) const {
    auto it = dataHandlers.find(module);
    return it == dataHandlers.end() ? nullptr : it->second.get();
}

SystemDataHandler* DataBaseManager::systemDataHandler() const {
    // A missing handler and one of another type both give null, so callers must check the result.
    return dynamic_cast<SystemDataHandler*>(handlerOf(std::string(DataModule::system)));
}

BattleProcessDataHandler* DataBaseManager::processDataHandler() const {
    return dynamic_cast<BattleProcessDataHandler*>(handlerOf(std::string(DataModule::battleProgress)));
}

} // namespace QuillFrameWork
