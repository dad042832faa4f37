#include "app/GameSetup.h"

#include "app/DemoDesk.h"
#include "battle_screen/CardViewComponents.h"
#include "host/ComponentRegistry.h"
#include "host/Host.h"
#include "host/PostProcessVolume.h"
#include "host/Resources.h"
#include "host/Templates.h"
#include "presentation/PresentationComponents.h"
#include "ui/UIComponents.h"
#include "frame/Debuger.h"

#include <cstdlib>

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::Debuger;

void GameSetup::registerAll(Host& host) {
    registerHostComponents();
    // The screen-effect volume, until the engine layer lists it itself.
    ComponentRegistry::instance().add<PostProcessVolume>("PostProcessVolume");
    QuillFrameWork::registerPresentationComponents();
    QuillFrameWork::registerUIComponents();
    registerCardViewComponents();
    DemoDesk::registerWith(host);
}

std::string GameSetup::firstScene(Host& host) {
    if (const char* wanted = std::getenv("QUILL_SCENE"); wanted && *wanted) {
        std::string name = wanted;
        if (name == DemoDesk::kSceneName) return name;
        if (Resources::isSafeRelativePath(name) && host.templates().exists("Scenes/" + name)) return name;
        Debuger::LogWarning("QUILL_SCENE names no scene (\"" + name + "\"); opening the usual first scene");
    }
    if (host.templates().exists(std::string("Scenes/") + kStartScene)) return kStartScene;
    return DemoDesk::kSceneName;
}

} // namespace QuillApp
