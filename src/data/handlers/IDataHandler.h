#pragma once
// A module of the key-value store as the store sees it: data that reloads
// from a map (or from its defaults), serialises into a cache map and says
// when it has changed.
#include "core/Value.h"

#include <string>

namespace QuillFrameWork {

class IDataHandler {
public:
    virtual ~IDataHandler() = default;

    // The handler's module name (the store keys handlers by its module list).
    virtual std::string module() const = 0;
    // Set when the data changed and the store should write it.
    virtual bool saveByUpdate() const = 0;
    virtual void setSaveByUpdate(bool dirty) = 0;
    // With a map, reloadDataByData; with none (nullptr), the defaults.
    virtual void reloadData(const ValueMap* parameters) = 0;
    virtual void reloadDataByConfig() = 0;
    virtual void reloadDataByData(const ValueMap& parameters) = 0;
    // Serialises into the cache map and marks the handler dirty.
    virtual const ValueMap& toCache() = 0;
    virtual const ValueMap& getCache() const = 0;
    // The store wrote the cache: no longer dirty.
    virtual void saveAction() = 0;
    // Forgets the cache and the dirty mark.
    virtual void dropAction() = 0;
};

} // namespace QuillFrameWork
