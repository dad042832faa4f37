#pragma once
// The pause menu of a battle: leave the battle (the message "QuitFight"),
// open the settings above it, or quit the game; the close button and the
// cancel key go back to the battle. Time stands still while it is open and
// runs at the chosen game speed again once it goes.
//
// Opening parameter: (0) the battle screen that opened it.
#include "ui/BaseUI.h"

namespace QuillHost {
class Button;
} // namespace QuillHost

namespace QuillFrameWork {

class SystemUI : public BaseUI {
public:
    static constexpr int LeaveBattleId = 1;
    static constexpr int SettingsId = 2;
    static constexpr int QuitId = 3;
    static constexpr int ControlsId = 4;

    QuillHost::Button* btn1 = nullptr;
    QuillHost::Button* btn2 = nullptr;
    QuillHost::Button* btn3 = nullptr;
    QuillHost::Button* btn4 = nullptr;
    QuillHost::Button* clsBtn = nullptr;

    void OnClickBtn1();
    void OnClickBtn2();
    void OnClickBtn3();
    void Close();

    EnumUIType GetUIType() const override { return EnumUIType::SystemUI; }
    void SetUI(const ValueList& params) override;
    void OnStart() override;
    // The key bindings of the battle, keyboard, pad and mouse.
    void ShowControls();
    void EnterNowBtn() override;
    void NoBtnEvent() override { Close(); }
    void OnPlayOpenUIAudio() override;
    void OnPlayCloseUIAudio() override;
    void OnRelease() override;
    void destroyAction() override;
    void ShowKeyboardOrGamePad(bool isKeyboard) override;

private:
    void hook(QuillHost::Button*& field, const char* path, int id, void (SystemUI::*action)());
    void closeMenu();
    bool timeStopped_ = false;
};

} // namespace QuillFrameWork
