#include "app/GameSetup.h"

#include "app/DemoDesk.h"
#include "game/GameClassRegistration.h"
#include "data/MainData.h"
#include "data/TableLoadError.h"
#include "core/Debuger.h"
#include "game/GameScenes.h"
#include "host/ComponentRegistry.h"
#include "host/Host.h"
#include "host/PostProcessVolume.h"
#include "host/Resources.h"
#include "host/Templates.h"

#include <cstdlib>

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::Debuger;

void GameSetup::registerAll(Host& host) {
    registerGameClasses();
    // The screen-effect volume, until the engine layer lists it itself.
    ComponentRegistry::instance().add<PostProcessVolume>("PostProcessVolume");
    GameScenes::registerWith(host);
    DemoDesk::registerWith(host);
}

bool GameSetup::loadTables(std::string& error) {
    try {
        QuillFrameWork::MainData::Instance();
        return true;
    } catch (const QuillFrameWork::TableLoadError& e) {
        error = e.what();
    }
    return false;
}

std::string GameSetup::firstScene(Host& host) {
    if (const char* wanted = std::getenv("QUILL_SCENE"); wanted && *wanted) {
        std::string name = wanted;
        if (name == DemoDesk::kSceneName || name == GameScenes::StartScene || name == GameScenes::LoadingScene)
            return name;
        if (Resources::isSafeRelativePath(name) && host.templates().exists("Scenes/" + name)) return name;
        Debuger::LogWarning("QUILL_SCENE names no scene (\"" + name + "\"); opening the usual first scene");
    }
    return kStartScene;
}

} // namespace QuillApp
