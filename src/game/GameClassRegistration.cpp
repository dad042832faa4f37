#include "game/GameClassRegistration.h"

#include "battle/BattleClassRegistration.h"
#include "battle/CardClassRegistration.h"
#include "battle/CardViewComponents.h"
#include "battle/QueueActionObject.h"
#include "battle/CardViewComponents.h"
#include "battle_screen/BattleScreenRegistration.h"
#include "data/DataUtils.h"
#include "data/SaveClassRegistration.h"
#include "core/Debuger.h"
#include "game/GameStart.h"
#include "game/LoadingObject.h"
#include "host/ComponentRegistry.h"
#include "presentation/PresentationComponents.h"
#include "skills/SkillClassRegistration.h"
#include "ui/PopupUIRegistration.h"
#include "ui/UIComponents.h"

#include <stdexcept>

using namespace QuillFrameWork;

namespace {
// Marks a registry that has been filled.
constexpr const char* kFilledMark = "QueueActionObject";

void registerComponents() {
    QuillHost::registerHostComponents();
    registerPresentationComponents();
    registerUIComponents();
    registerPopupWindows();
    registerCardViewComponents();
    registerBattleScreenWindows();
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<GameStart>("GameStart");
    registry.add<LoadingObject>("LoadingObject");
}

template <class F>
void registerFolder(const char* folder, F&& registerIt) {
    try {
        registerIt();
    } catch (const std::logic_error& error) {
        Debuger::LogError(std::string("registering the classes of ") + folder + ": " + error.what());
    }
}

void registerClasses(DataUtils& utils) {
    if (utils.hasClass(kFilledMark)) return;
    registerFolder("data", [&] { registerSaveClasses(utils); });
    // The card kinds before the table's list: the table still names every
    // kind as a placeholder, and the real classes must win.
    registerFolder("battle kinds", [&] { registerCardClasses(utils); });
    try {
        registerBattleClasses(utils);
    } catch (const std::logic_error&) {
        // Its placeholders for the kinds registered just above.
    }
    registerFolder("skills", [&] { registerSkillClassNames(utils); });
    registerFolder("battle screen", [&] { registerBattleScreenClasses(utils); });
    if (!utils.hasClass(kFilledMark)) utils.registerClass<QueueActionObject, QueueActionObject>(kFilledMark);
}
} // namespace

void registerGameClasses() {
    registerComponents();
    registerClasses(DataUtils::Instance());
}
