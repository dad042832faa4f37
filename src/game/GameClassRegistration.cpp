#include "game/GameClassRegistration.h"

#include "battle/BattleClassRegistration.h"
#include "battle/CardClassRegistration.h"
#include "battle/CardViewComponents.h"
#include "battle_screen/BattleScreenRegistration.h"
#include "data/DataUtils.h"
#include "data/SaveClassRegistration.h"
#include "game/GameStart.h"
#include "game/LoadingObject.h"
#include "host/ComponentRegistry.h"
#include "platform/PlatformRegistration.h"
#include "presentation/PresentationComponents.h"
#include "skills/SkillClassRegistration.h"
#include "ui/PopupUIRegistration.h"
#include "ui/UIComponents.h"

#include <stdexcept>

using namespace QuillFrameWork;

namespace {
// Marks a registry that has been filled: the battle's own class, registered last.
constexpr const char* kFilledMark = "QueueActionObject";

void registerComponents() {
    QuillHost::registerHostComponents();
    registerPresentationComponents();
    registerUIComponents();
    registerPopupWindows();
    registerCardViewComponents();
    registerBattleScreenWindows();
    registerPlatformWindows();
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<GameStart>("GameStart");
    registry.add<LoadingObject>("LoadingObject");
}

// Every folder registers its own names; a name registered twice throws
// (std::logic_error, naming the folder), which stops the start: two classes
// under one name would make the wrong one by name without a word.
template <class F>
void registerFolder(const char* folder, F&& registerIt) {
    try {
        registerIt();
    } catch (const std::logic_error& error) {
        throw std::logic_error(std::string("registering the classes of ") + folder + ": " + error.what());
    }
}

void registerClasses(DataUtils& utils) {
    // Filled already (a second session in the same process).
    if (utils.hasClass(kFilledMark)) return;
    registerFolder("data", [&] { registerSaveClasses(utils); });
    registerFolder("battle kinds", [&] { registerCardClasses(utils); });
    registerFolder("skills", [&] { registerSkillClassNames(utils); });
    registerFolder("battle screen", [&] { registerBattleScreenClasses(utils); });
    // Last, so a registry is marked filled only once every folder is in.
    registerFolder("battle", [&] { registerBattleClasses(utils); });
}
} // namespace

void registerGameClasses() {
    registerComponents();
    registerClasses(DataUtils::Instance());
}
