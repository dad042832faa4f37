#pragma once
// The module store: one data handler per module of DataModule, each read
// from the key-value store at creation. A handler that marks itself dirty
// is written in the next update (one per frame) and flushed to disk in the
// same step.
#include "data/IDatabaseAccess.h"
#include "data/handlers/IDataHandler.h"
#include "core/SingletonData.h"

#include <map>
#include <memory>
#include <string>

namespace QuillFrameWork {

class BattleProcessDataHandler;
class SystemDataHandler;

class DataBaseManager : public SingletonData<DataBaseManager> {
public:
    void start() {}
    void stop() {}
    // Writes the dirty handlers, then lets the access object flush.
    void update(float dt);

    std::string getValue(const std::string& key) { return databaseAccess->getValue(key); }

    // None when the module's handler class could not be created.
    SystemDataHandler* systemDataHandler() const;
    BattleProcessDataHandler* processDataHandler() const;

    std::unique_ptr<IDatabaseAccess> databaseAccess;
    std::map<std::string, std::unique_ptr<IDataHandler>> dataHandlers;

protected:
    // Needs the handler classes registered (registerSaveClasses).
    void OnInit() override;

private:
    friend class SingletonData<DataBaseManager>;
    DataBaseManager() = default;

    IDataHandler* handlerOf(const std::string& module) const;
    void loadModule(const std::string& module, IDataHandler& handler);
};

} // namespace QuillFrameWork
