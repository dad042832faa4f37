/*
 * Adds the window classes to the component registry, each under the name of its EnumUIType value.
 * UIbarFollowGO is added under a literal name instead.
 */
#include "ui/PopupUIRegistration.h"

#include "host/ComponentRegistry.h"
#include "ui/BlackMask.h"
#include "ui/ChallengePopupUI.h"
#include "ui/ChoiceLevelUI.h"
#include "ui/ComeSoonUI.h"
#include "ui/ConfigUI.h"
#include "ui/PopupUI.h"
#include "ui/StartUI.h"
#include "ui/SystemUI.h"
#include "ui/UIbarFollowGO.h"

namespace QuillFrameWork {

// A new window kind needs its line here to be found by name. StartUI::ShowConfig, for one, asks
// the registry for the settings window's script before it opens that window.
void registerPopupWindows() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<PopupUI>(std::string(enumName(EnumUIType::PopupUI)));
    registry.add<ConfigUI>(std::string(enumName(EnumUIType::ConfigUI)));
    registry.add<SystemUI>(std::string(enumName(EnumUIType::SystemUI)));
    registry.add<BlackMask>(std::string(enumName(EnumUIType::BlackMask)));
    registry.add<UIbarFollowGO>("UIbarFollowGO");
    // The start screen and the windows over it.
    registry.add<StartUI>(std::string(enumName(EnumUIType::StartUI)));
    registry.add<ChoiceLevelUI>(std::string(enumName(EnumUIType::ChoiceLevelUI)));
    registry.add<ChallengePopupUI>(std::string(enumName(EnumUIType::ChallengePopupUI)));
    registry.add<ComeSoonUI>(std::string(enumName(EnumUIType::ComeSoonUI)));
}

} // namespace QuillFrameWork
