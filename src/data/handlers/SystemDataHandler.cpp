/*
 * Carries the screen size and full-screen switch between the host's live values, a stored map and
 * cacheData. Reading checks each field by itself, so one bad entry falls back to its default
 * without spoiling the others. Writing fills in the three fields and leaves "id" and the dirty
 * mark to the base class.
 */
#include "data/handlers/SystemDataHandler.h"

#include "data/handlers/DataModule.h"
#include "core/Debuger.h"
#include "host/DataFolder.h"
#include "host/KeyValueStore.h"

namespace QuillFrameWork {
namespace {

// Wider than any screen a player has; a bigger number is a broken store.
constexpr int kMaxScreenSide = 16384;

// A stored field of the wrong kind or out of range keeps its default, and
// the log says where it was found.
void rejectField(const char* field, const Value& value) {
    const std::string store = QuillHost::DataFolder::instance().filePath(QuillHost::KeyValueStore::defaultFileName);
    Debuger::LogWarning("SystemDataHandler: \"" + store + "\": the field \"" + std::string(DataModule::system) + "." +
                        field + "\" holds " + value.toJson() + ", which is not valid; using the default");
}

int storedSide(const ValueMap& parameters, const char* field) {
    auto it = parameters.find(field);
    if (it == parameters.end()) return 0;
    const Value& value = it->second;
    // The kind is tested before toInt, so only integers reach the range test. Both ends count: 0
    // and 16384 are taken, while -1 and 16385 are logged and become 0.
    if (value.kind() == Value::Kind::Int && value.toInt() >= 0 && value.toInt() <= kMaxScreenSide)
        return value.toInt();
    rejectField(field, value);
    return 0;
}

bool storedSwitch(const ValueMap& parameters, const char* field) {
    auto it = parameters.find(field);
    // A missing field is silent; only one that is present but unusable gets a warning.
    if (it == parameters.end()) return false;
    if (it->second.kind() == Value::Kind::Bool) return it->second.toBool();
    rejectField(field, it->second);
    return false;
}

} // namespace

std::string SystemDataHandler::module() const { return std::string(DataModule::system); }

void SystemDataHandler::initialized() {
    ModuleDataHandler::initialized();
    takeResolutionList();
}

void SystemDataHandler::takeResolutionList() { resolutionList = QuillHost::AppServices::instance().resolutions(); }

void SystemDataHandler::reloadDataByConfig() {
    const auto& app = QuillHost::AppServices::instance();
    width = app.screenWidth();
    height = app.screenHeight();
    isFullScreen = app.fullScreen();
}

void SystemDataHandler::reloadDataByData(const ValueMap& parameters) {
    ModuleDataHandler::reloadDataByData(parameters);
    width = storedSide(parameters, "width");
    height = storedSide(parameters, "height");
    isFullScreen = storedSwitch(parameters, "isFullScreen");
}

const ValueMap& SystemDataHandler::toCache() {
    cacheData["width"] = Value(width);
    cacheData["height"] = Value(height);
    cacheData["isFullScreen"] = Value(isFullScreen);
    // The base call comes last because it answers the finished cacheData.
    return ModuleDataHandler::toCache();
}

void SystemDataHandler::changeResolution() {
    // The new values are read back from the host, so the host must have switched before this is
    // called.
    reloadDataByConfig();
    toCache();
}

} // namespace QuillFrameWork
