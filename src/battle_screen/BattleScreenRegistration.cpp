/*
 * Ties names to the types built for them in two registries: windows go to the host's component
 * registry, card displays and the console entry to DataUtils. Both functions that register classes
 * share one helper for the card display.
 */
#include "battle_screen/BattleScreenRegistration.h"

#include "battle_screen/CardDisplayObject.h"
#include "battle_screen/FightUI.h"
#include "battle_screen/PopupUI_ChoiceCard.h"
#include "battle_screen/PopupUI_Debug.h"
#include "battle_screen/TestAddCardBtnNode.h"
#include "data/DataUtils.h"
#include "host/ComponentRegistry.h"

using namespace QuillFrameWork;

void registerBattleScreenWindows() {
    auto& registry = QuillHost::ComponentRegistry::instance();
    registry.add<FightUI>("FightUI");
    registry.add<PopupUI_ChoiceCard>(std::string(enumName(EnumUIType::PopupUI_ChoiceCard)));
    registry.add<PopupUI_Debug>(std::string(enumName(EnumUIType::PopupUI_Debug)));
}

namespace {
void registerCardDisplay(DataUtils& utils) {
    // Asked first, since both callers below may run in one program and a name can be registered
    // only once.
    if (!utils.hasClass("CardDisplayObject"))
        utils.registerClass<CardDisplayObject, CardDisplayObject>("CardDisplayObject");
}
} // namespace

void registerCardViewClasses() { registerCardDisplay(DataUtils::Instance()); }

void registerBattleScreenClasses(DataUtils& utils) {
    registerCardDisplay(utils);
    utils.registerClass<UIItemObject, TestAddCardBtnNode>("TestAddCardBtnNode");
}
