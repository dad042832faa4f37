#pragma once
// A module handler with its dirty flag; the concrete handlers add the data.
#include "data/handlers/IDataHandler.h"
#include "data/handlers/UnitSimpleData.h"

namespace QuillFrameWork {

class ModuleDataHandler : public UnitSimpleData, public IDataHandler {
public:
    bool saveByUpdate() const override { return _saveByUpdate; }
    void setSaveByUpdate(bool dirty) override { _saveByUpdate = dirty; }

    void reloadData(const ValueMap* parameters) override { UnitSimpleData::reloadData(parameters); }
    void reloadDataByConfig() override {}
    void reloadDataByData(const ValueMap& parameters) override { UnitSimpleData::reloadDataByData(parameters); }
    // Writes "id", marks the handler dirty and answers cacheData.
    const ValueMap& toCache() override;
    const ValueMap& getCache() const override { return cacheData; }
    void saveAction() override { _saveByUpdate = false; }
    void dropAction() override;

private:
    bool _saveByUpdate = false;
};

} // namespace QuillFrameWork
