/*
 * Adds behaviour shared by several windows on top of BaseUI. hookButton records every button it
 * hooks in hooked_, and OnRelease walks that list to detach the window's handlers. Closing goes
 * through the UIManager, which is given the window's kind and object.
 */
#include "ui/FrontWindow.h"

#include "core/Debuger.h"
#include "host/Animation.h"
#include "host/AnimationClip.h"
#include "host/Button.h"
#include "host/SceneObject.h"
#include "presentation/AudioManager.h"
#include "ui/PopupUI.h"
#include "ui/UIManager.h"

namespace QuillFrameWork {

void FrontWindow::SetUI(const ValueList& params) {
    // A value outside the enum's range leaves showPosType as it was. The placement is stored
    // before BaseUI::SetUI runs, so the base set-up already finds it.
    if (readsPlacement && !params.empty()) {
        int placement = params[0].toInt(0);
        if (placement >= 0 && placement <= static_cast<int>(UI_pt_ShowType::Right))
            showPosType = static_cast<UI_pt_ShowType>(placement);
    }
    BaseUI::SetUI(params);
}

void FrontWindow::OnPlayOpenUIAudio() { AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::UI_pause); }

// The window goes at the end of the frame, so its own source would be cut off.
void FrontWindow::OnPlayCloseUIAudio() { AudioManager::Instance().PlaySound(EnumSoundType::UI_pause); }

void FrontWindow::ShowKeyboardOrGamePad(bool isKeyboard) {
    BaseUI::ShowKeyboardOrGamePad(isKeyboard);
    PopupUI::ShowKeyHintsFor(owner(), isKeyboard);
}

QuillHost::Button* FrontWindow::hookButton(const std::string& path, int id, std::function<void()> action) {
    QuillHost::SceneObject* o = owner().find(path);
    auto* b = o ? o->getComponent<QuillHost::Button>() : nullptr;
    if (!b) {
        Debuger::LogError(owner().name() + " has no button " + path);
        return nullptr;
    }
    b->onClick.add(this, std::move(action));
    hooked_.push_back(b);
    // An id of 0 or less still hooks the button but keeps it out of btnDic.
    if (id > 0) btnDic[id] = b;
    return b;
}

void FrontWindow::replayOpening(const std::string& path) {
    QuillHost::SceneObject* o = owner().find(path);
    auto* animation = o ? o->getComponent<QuillHost::Animation>() : nullptr;
    if (animation && !animation->clips().empty()) animation->play(animation->clips().front()->name);
}

void FrontWindow::Close() {
    // A second call while the window is closing or destroyed does nothing.
    if (State() == EnumObjectState::Closing || owner().isDestroyed()) return;
    UIManager::Instance().CloseUI(GetUIType(), gameObject());
}

void FrontWindow::OnRelease() {
    // Handlers were added with this as their key, so other listeners on the button stay.
    for (QuillHost::Button* b : hooked_) b->onClick.removeAll(this);
    hooked_.clear();
    BaseUI::OnRelease();
}

} // namespace QuillFrameWork
