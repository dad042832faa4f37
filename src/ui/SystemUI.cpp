/*
 * Runs the pause menu: SetUI stops the game clock, OnStart wires the buttons and fills in the
 * texts, and the click handlers act on the choice. The keyboard or pad choice reaches the same
 * handlers through EnterNowBtn. timeStopped_ records that this menu still holds the clock, so
 * whichever of quitting, release or destruction comes first restores it and the others leave it
 * alone.
 */
#include "ui/SystemUI.h"

#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "core/TextFormat.h"
#include "data/TextLib.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "presentation/AudioManager.h"
#include "presentation/GameSettings.h"
#include "ui/PopupUI.h"
#include "ui/UIManager.h"

namespace QuillFrameWork {

using QuillHost::Button;
using QuillHost::SceneObject;

namespace {

// Ids of the entries that OnStart and ShowControls fetch from TextLib.
constexpr int kTextTitle = 14;
constexpr int kTextLeave = 7;
constexpr int kTextSettings = 3;
constexpr int kTextQuit = 4;
constexpr int kTextChoose = 27;
constexpr int kTextConfirm = 16;
constexpr int kTextControls = 1261;
constexpr int kTextControlsBody = 1262;

} // namespace

void SystemUI::SetUI(const ValueList& params) {
    BaseUI::SetUI(params);
    GameSettings::stopTime();
    timeStopped_ = true;
}

void SystemUI::OnStart() {
    changeType = 1;
    firstBtnID = 0;
    hook(btn1, "UIbox/btn1", LeaveBattleId, &SystemUI::OnClickBtn1);
    hook(btn2, "UIbox/btn2", SettingsId, &SystemUI::OnClickBtn2);
    hook(btn3, "UIbox/btn3", QuitId, &SystemUI::OnClickBtn3);
    hook(btn4, "UIbox/btn4", ControlsId, &SystemUI::ShowControls);
    hook(clsBtn, "UIbox/clsBtn", 0, &SystemUI::Close);
    TextLib& texts = TextLib::Instance();
    PopupUI::SetTextAt(owner(), "UIbox/Title/Text", texts.GetString(kTextTitle));
    PopupUI::SetTextAt(owner(), "UIbox/btn1/Text", texts.GetString(kTextLeave));
    PopupUI::SetTextAt(owner(), "UIbox/btn2/Text", texts.GetString(kTextSettings));
    PopupUI::SetTextAt(owner(), "UIbox/btn3/Text", texts.GetString(kTextQuit));
    PopupUI::SetTextAt(owner(), "UIbox/btn4/Text", texts.GetString(kTextControls));
    for (const char* hints : {"tip", "tip2"}) {
        PopupUI::SetTextAt(owner(), std::string(hints) + "/name1", texts.GetString(kTextChoose));
        PopupUI::SetTextAt(owner(), std::string(hints) + "/name2", texts.GetString(kTextConfirm));
    }
    UIReady = true;
    BaseUI::OnStart();
}

// Finds a button in the template and binds its click to the given method. A missing button is
// logged and its field stays null, so the rest of the menu still works. Id 0 keeps a button out of
// btnDic, as for the close button, which is wired for clicks alone.
void SystemUI::hook(Button*& field, const char* path, int id, void (SystemUI::*action)()) {
    SceneObject* object = owner().find(path);
    field = object ? object->getComponent<Button>() : nullptr;
    if (!field) {
        Debuger::LogError(std::string("SystemUI template has no ") + path);
        return;
    }
    // Registered under this as the key, which is what OnRelease passes to removeAll.
    field->onClick.add(this, [this, action] { (this->*action)(); });
    if (id != 0) btnDic[id] = field;
}

// NowBtnID is matched against the ids that OnStart gave to hook; any other value only logs a
// warning.
void SystemUI::EnterNowBtn() {
    switch (NowBtnID) {
    case LeaveBattleId: OnClickBtn1(); break;
    case SettingsId: OnClickBtn2(); break;
    case QuitId: OnClickBtn3(); break;
    case ControlsId: ShowControls(); break;
    default: Debuger::LogWarning("btnId is Wrong! :" + std::to_string(NowBtnID)); break;
    }
}

void SystemUI::OnClickBtn1() {
    // A menu that is already closing ignores further clicks, so the message is not sent twice.
    if (State() == EnumObjectState::Closing) return;
    Message message(MessageType::QuitFight, Value::object(this));
    MessageCenter::Instance().DoMessageDispatcher(message);
    // Runs after the message has been dispatched; closeMenu checks the state again, so it does
    // nothing if a receiver has already closed this menu.
    closeMenu();
}

void SystemUI::OnClickBtn2() {
    if (State() == EnumObjectState::Closing) return;
    UIManager::Instance().OpenUI(EnumUIType::ConfigUI, {static_cast<int>(UI_pt_ShowType::Normal)});
}

void SystemUI::OnClickBtn3() {
    if (State() == EnumObjectState::Closing) return;
    // The clock is restored before the quit is requested, and the cleared flag keeps OnRelease and
    // destroyAction from restoring it again.
    GameSettings::restoreTime();
    timeStopped_ = false;
    host().requestQuit();
}

void SystemUI::ShowControls() {
    if (State() == EnumObjectState::Closing) return;
    TextLib& texts = TextLib::Instance();
    // The table text holds line breaks as the two characters backslash and n, which are turned
    // into real ones here. The popup gets no callback, since nothing depends on the answer.
    PopupUI::Ask(PopupUI::Params(true, texts.GetString(kTextControls),
                                 replaceAll(texts.GetString(kTextControlsBody), "\\n", "\n"), {texts.GetString(kTextConfirm)}),
                 nullptr);
}

void SystemUI::Close() { closeMenu(); }

// The shared way out for the close button, the cancel key and leaving the battle. A second call
// while closing, or after the object is destroyed, does nothing.
void SystemUI::closeMenu() {
    if (State() == EnumObjectState::Closing || owner().isDestroyed()) return;
    UIManager::Instance().CloseUI(GetUIType(), gameObject());
}

void SystemUI::OnRelease() {
    // The handlers capture this, so they are taken off before the menu is released. Fields that
    // hook could not fill are null and skipped.
    for (Button* button : {btn1, btn2, btn3, btn4, clsBtn})
        if (button) button->onClick.removeAll(this);
    if (timeStopped_) GameSettings::restoreTime();
    timeStopped_ = false;
    BaseUI::OnRelease();
}

void SystemUI::destroyAction() {
    // Gone with its scene: time must not stay stopped for the next one.
    if (timeStopped_) GameSettings::restoreTime();
    timeStopped_ = false;
    BaseUI::destroyAction();
}

void SystemUI::OnPlayOpenUIAudio() { AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::UI_pause, false); }

// The menu goes at the end of the frame, so its own source would be cut off.
void SystemUI::OnPlayCloseUIAudio() { AudioManager::Instance().PlaySound(EnumSoundType::UI_pause); }

void SystemUI::ShowKeyboardOrGamePad(bool isKeyboard) {
    BaseUI::ShowKeyboardOrGamePad(isKeyboard);
    PopupUI::ShowKeyHintsFor(owner(), isKeyboard);
}

} // namespace QuillFrameWork
