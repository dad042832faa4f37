/*
 * Passes reads and writes to the host's store and remembers in _saveByUpdate whether a change
 * still has to be flushed. update() does the flushing and, after a failure, waits before it tries
 * again.
 */
#include "data/PlayerPrefAccess.h"

#include "host/KeyValueStore.h"

namespace QuillFrameWork {

PlayerPrefAccess::PlayerPrefAccess() : PlayerPrefAccess(QuillHost::KeyValueStore::instance()) {}

PlayerPrefAccess::PlayerPrefAccess(QuillHost::KeyValueStore& store) : _store(store) {}

void PlayerPrefAccess::registerKey(const std::vector<std::string>& keys) {
    _keys.insert(_keys.end(), keys.begin(), keys.end());
}

void PlayerPrefAccess::addKey(const std::string& key) { _keys.push_back(key); }

void PlayerPrefAccess::dropDB() {
    _store.DeleteAll();
    _saveByUpdate = true;
}

void PlayerPrefAccess::clearDB() { dropDB(); }

std::string PlayerPrefAccess::getValue(const std::string& key) {
    if (!_store.HasKey(key)) {
        // Creating the key does not mark a change, so reading alone triggers no flush.
        _store.SetString(key, "");
        return {};
    }
    return _store.GetString(key);
}

void PlayerPrefAccess::setValue(const std::string& key, const std::string& value) {
    _store.SetString(key, value);
    _saveByUpdate = true;
}

void PlayerPrefAccess::removeValue(const std::string& key) {
    _store.DeleteKey(key);
    _saveByUpdate = true;
}

// Leaves the pending flag as it is; only update() clears it after a successful save.
bool PlayerPrefAccess::saveDB() { return _store.Save(); }

void PlayerPrefAccess::update(float dt) {
    if (!_saveByUpdate) return;
    // With a dt of 0.5, two calls use up the one-second wait and the third saves.
    if (_retryWait > 0.f) {
        _retryWait -= dt;
        return;
    }
    if (saveDB()) {
        _saveByUpdate = false;
    } else {
        _retryWait = retryDelaySeconds;
    }
}

} // namespace QuillFrameWork
