#pragma once
// The module store on the host's key-value store of strings.
#include "data/IDatabaseAccess.h"

namespace QuillHost {
class KeyValueStore;
}

namespace QuillFrameWork {

class PlayerPrefAccess : public IDatabaseAccess {
public:
    // The game's store unless told otherwise.
    PlayerPrefAccess();
    explicit PlayerPrefAccess(QuillHost::KeyValueStore& store);

    bool saveByUpdate() const override { return _saveByUpdate; }
    void setSaveByUpdate(bool pending) override { _saveByUpdate = pending; }
    void registerKey(const std::vector<std::string>& keys) override;
    void addKey(const std::string& key) override;
    void openDB() override {}
    void closeDB() override {}
    // Both delete every key of the store.
    void dropDB() override;
    void clearDB() override;
    // An absent key is created with the empty text.
    std::string getValue(const std::string& key) override;
    void setValue(const std::string& key, const std::string& value) override;
    void removeValue(const std::string& key) override;
    bool saveDB() override;
    void exportDB() override {}
    // Flushes a pending change. A flush that fails stays pending and is
    // tried again a second later, so a full disk does not lose the change.
    void update(float dt) override;

    const std::vector<std::string>& keys() const { return _keys; }

    static constexpr float retryDelaySeconds = 1.f;

private:
    QuillHost::KeyValueStore& _store;
    std::vector<std::string> _keys;
    bool _saveByUpdate = false;
    float _retryWait = 0.f;
};

} // namespace QuillFrameWork
