/*
 * Keeps string preferences in a map that is loaded from one JSON file on first use. Every read or
 * change goes through loadOnce, changes set dirty_, and Save writes the whole map back. The same
 * parser serves for loading and for validating the file's text.
 */
#include "host/KeyValueStore.h"

#include "core/Debuger.h"
#include "core/JsonLimits.h"
#include "host/DataFolder.h"

#include <nlohmann/json.hpp>

namespace QuillHost {
using nlohmann::json;

namespace {

// Reports text over the limits and invalid JSON alike, as a discarded value; the false argument
// stops the parser from throwing.
json parseStore(std::string_view text) {
    std::string_view body = DataFolder::skipBom(text);
    if (!QuillFrameWork::JsonLimits::check(body).empty()) return json(json::value_t::discarded);
    return json::parse(body.begin(), body.end(), nullptr, false);
}

std::string serialise(const std::map<std::string, std::string, std::less<>>& values) {
    // Starts as an object so that an empty store is written as {} and not as null, which
    // readStoreText would refuse.
    json object = json::object();
    for (const auto& [key, value] : values) object[key] = value;
    try {
        return object.dump(1, '\t');
    } catch (const json::type_error&) {
        // Keys and values are meant to be UTF-8; keep what we can rather than lose the store.
        QuillFrameWork::Debuger::LogError("KeyValueStore: a key or value is not valid UTF-8; bad bytes replaced");
        return object.dump(1, '\t', false, json::error_handler_t::replace);
    }
}

} // namespace

KeyValueStore& KeyValueStore::instance() {
    // Built on the first call and kept until the program ends.
    static KeyValueStore store(DataFolder::instance(), std::string(defaultFileName));
    return store;
}

KeyValueStore::KeyValueStore(DataFolder& folder, std::string fileName) : folder_(folder), fileName_(std::move(fileName)) {}

bool KeyValueStore::isStoreText(std::string_view text) {
    Values values;
    return readStoreText(text, values);
}

// All or nothing: one value that is not a string, as in {"a": "1", "b": 2}, rejects the text and
// leaves values empty.
bool KeyValueStore::readStoreText(std::string_view text, Values& values) {
    values.clear();
    json parsed = parseStore(text);
    if (parsed.is_discarded() || !parsed.is_object()) return false;
    for (const auto& item : parsed.items()) {
        if (!item.value().is_string()) {
            values.clear();
            return false;
        }
        values[item.key()] = item.value().get<std::string>();
    }
    return true;
}

void KeyValueStore::loadOnce() {
    if (loaded_) return;
    // Set before reading, so an unusable file is not read again on each access; only reload()
    // tries again.
    loaded_ = true;
    dirty_ = false;
    values_.clear();
    auto result = folder_.read(fileName_, &KeyValueStore::isStoreText, "{}");
    readStoreText(result.content, values_);
}

void KeyValueStore::reload() {
    loaded_ = false;
    loadOnce();
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    loadOnce();
    auto it = values_.find(key);
    // A key stored with an empty string returns that string, not the default.
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    loadOnce();
    auto it = values_.find(key);
    // Writing the value already held leaves dirty_ alone, so it causes no disk write.
    if (it != values_.end() && it->second == value) return;
    values_.insert_or_assign(std::string(key), std::string(value));
    dirty_ = true;
}

bool KeyValueStore::HasKey(std::string_view key) {
    loadOnce();
    return values_.find(key) != values_.end();
}

void KeyValueStore::DeleteKey(std::string_view key) {
    loadOnce();
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

// Empties the map in memory only; the file keeps its contents until Save.
void KeyValueStore::DeleteAll() {
    loadOnce();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

bool KeyValueStore::Save() {
    // A write that failed in the background is tried again with what we hold.
    if (!dirty_ && !folder_.lastWriteFailed(fileName_)) return true;
    // On failure dirty_ is left as it was, so unsaved changes remain marked for the next call.
    if (!folder_.write(fileName_, serialise(values_), &KeyValueStore::isStoreText)) return false;
    dirty_ = false;
    return true;
}

} // namespace QuillHost
