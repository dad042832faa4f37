#include "ui/PopupUIRegistration.h"

#include "data/DataUtils.h"
#include "host/ComponentRegistry.h"
#include "ui/BlackMask.h"
#include "ui/PopupUI.h"
#include "ui/PopupUI_ChoiceCard.h"
#include "ui/PopupUI_Debug.h"
#include "ui/TestAddCardBtnNode.h"
#include "ui/UIbarFollowGO.h"

namespace QuillFrameWork {

void registerPopupWindows() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<PopupUI>(std::string(enumName(EnumUIType::PopupUI)));
    registry.add<PopupUI_ChoiceCard>(std::string(enumName(EnumUIType::PopupUI_ChoiceCard)));
    registry.add<PopupUI_Debug>(std::string(enumName(EnumUIType::PopupUI_Debug)));
    registry.add<BlackMask>(std::string(enumName(EnumUIType::BlackMask)));
    registry.add<UIbarFollowGO>("UIbarFollowGO");
}

void registerPopupClasses(DataUtils& utils) { utils.registerClass<UIItemObject, TestAddCardBtnNode>("TestAddCardBtnNode"); }

} // namespace QuillFrameWork
