#pragma once
// Access to the persistent store of the data modules: text values by key,
// flushed to disk when asked or in the frame after a change.
#include <string>
#include <vector>

namespace QuillFrameWork {

class IDatabaseAccess {
public:
    virtual ~IDatabaseAccess() = default;

    // Set when a change waits for the next flush.
    virtual bool saveByUpdate() const = 0;
    virtual void setSaveByUpdate(bool pending) = 0;
    virtual void registerKey(const std::vector<std::string>& keys) = 0;
    virtual void addKey(const std::string& key) = 0;
    virtual void openDB() = 0;
    virtual void closeDB() = 0;
    virtual void dropDB() = 0;
    virtual void clearDB() = 0;
    virtual std::string getValue(const std::string& key) = 0;
    virtual void setValue(const std::string& key, const std::string& value) = 0;
    virtual void removeValue(const std::string& key) = 0;
    // Flushes now; false if the store could not be written.
    virtual bool saveDB() = 0;
    virtual void exportDB() = 0;
    // Flushes when a change is pending.
    virtual void update(float dt) = 0;
};

} // namespace QuillFrameWork
