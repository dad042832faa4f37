// FightUI: the battle without a held mouse button. Keys and the game pad
// answer the black mask and the dialogue, then play the table through
// TableFocus; a click that was no drag lifts or places a card.
#include "battle_screen/FightUI.h"
#include "battle_screen/TableFocus.h"

#include "battle/CardObject.h"
#include "battle/MainCardProto.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/PointerDispatcher.h"
#include "host/SceneObject.h"
#include "ui/UIManager.h"

using QuillFrameWork::EnumCtrlerType;

void FightUI::CheckBtn(EnumCtrlerType key) {
    if (battleTornDown_ || battleResult != BattleResult::None) {
        BaseUI::CheckBtn(key);
        return;
    }
    if (key == EnumCtrlerType::Yes && isBlackMaskWaitingClick()) {
        BlackMaskBtnClick();
        return;
    }
    if (key == EnumCtrlerType::Yes && isInTalking) {
        TalkingBtnClick();
        return;
    }
    if (isInTalking || isBlackMaskShown()) {
        BaseUI::CheckBtn(key);
        return;
    }
    if (tableFocus_ && tableFocus_->onKey(key)) return;
    BaseUI::CheckBtn(key);
}

void FightUI::watchClicks() {
    if (!tableFocus_) return;
    const QuillHost::Input& input = host().input();
    QuillHost::PointerDispatcher& pointer = host().pointer();
    // The marker is for keys and the pad; the mouse hides it again.
    QuillHost::Vector2 mouse = input.mousePosition();
    if (mouse != lastMouse_ && tableFocus_->hold() != TableFocus::Hold::Keys) tableFocus_->showMarker(false);
    lastMouse_ = mouse;
    if (input.getMouseButtonDown(0)) pressBecameDrag_ = false;
    if (pointer.isDragging()) pressBecameDrag_ = true;
    if (input.getMouseButtonDown(1)) {
        tableFocus_->putBack();
        return;
    }
    if (!input.getMouseButtonUp(0) || pressBecameDrag_) return;
    // Only a click on the table itself (no window over it) lifts a card.
    auto* top = QuillFrameWork::UIManager::HasInstance() ? QuillFrameWork::UIManager::Instance().TopCtrlerUI() : nullptr;
    if (top && top != this) {
        tableFocus_->putBack();
        return;
    }
    CardObject* card = nullptr;
    if (QuillHost::SceneObject* hit = pointer.raycast(mouse))
        if (auto* view = hit->getComponentInParent<MainCardProto>()) card = view->cardObject;
    tableFocus_->onClick(card);
}
