#pragma once
// Persistent strings by key, like a host's stored preferences. Changes live
// in memory until Save() flushes them, as one JSON file in the data folder,
// through the atomic writer (in the background when the folder writes so).
// Main thread only.
#include <map>
#include <string>
#include <string_view>

namespace QuillHost {

class DataFolder;

class KeyValueStore {
public:
    static constexpr std::string_view defaultFileName = "prefs.json";

    // The game's store, in DataFolder::instance().
    static KeyValueStore& instance();
    KeyValueStore(DataFolder& folder, std::string fileName);

    std::string GetString(std::string_view key, std::string_view defaultValue = {});
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Writes the store to disk if anything changed; false if the write failed
    // (the changes stay pending and the next Save tries again). A write
    // that failed in the background is tried again by the next Save.
    bool Save();

    bool hasUnsavedChanges() const { return dirty_; }
    // Drops unsaved changes and reads the file again.
    void reload();

    // Validator of the store's file: a JSON object of strings.
    static bool isStoreText(std::string_view text);
    using Values = std::map<std::string, std::string, std::less<>>;
    // The store's values from its file text; false (and none) when the text
    // is not a store.
    static bool readStoreText(std::string_view text, Values& values);

private:
    void loadOnce();
    DataFolder& folder_;
    std::string fileName_;
    Values values_;
    bool loaded_ = false;
    bool dirty_ = false;
};

} // namespace QuillHost
