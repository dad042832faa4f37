#include "data/handlers/SystemDataHandler.h"

#include "data/handlers/DataModule.h"

namespace QuillFrameWork {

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
    width = getInt(parameters, "width", 0);
    height = getInt(parameters, "height", 0);
    isFullScreen = getBool(parameters, "isFullScreen", false);
}

const ValueMap& SystemDataHandler::toCache() {
    cacheData["width"] = Value(width);
    cacheData["height"] = Value(height);
    cacheData["isFullScreen"] = Value(isFullScreen);
    return ModuleDataHandler::toCache();
}

void SystemDataHandler::changeResolution() {
    reloadDataByConfig();
    toCache();
}

} // namespace QuillFrameWork
