#pragma once
// Module "system": the screen resolution and full-screen switch the player
// chose. Recorded only; nothing applies them at start-up.
#include "data/handlers/ModuleDataHandler.h"
#include "host/AppServices.h"

#include <vector>

namespace QuillFrameWork {

class SystemDataHandler : public ModuleDataHandler {
public:
    SystemDataHandler() { takeResolutionList(); }

    std::string module() const override;
    // An empty cacheData and the host's resolutions.
    void initialized() override;
    // The current screen.
    void reloadDataByConfig() override;
    // "id", "width", "height" (0 if absent), "isFullScreen" (false if absent).
    // A value of the wrong kind, or a side outside 0..16384, keeps its
    // default with a warning naming the store, the field and the value.
    void reloadDataByData(const ValueMap& parameters) override;
    const ValueMap& toCache() override;

    // After the settings changed the resolution or the full-screen switch.
    void changeResolution();

    std::vector<QuillHost::Resolution> resolutionList;
    int width = 0;
    int height = 0;
    bool isFullScreen = false;

private:
    void takeResolutionList();
};

} // namespace QuillFrameWork
