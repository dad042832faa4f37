#pragma once
// The window shown when the account service could not start: retry (the
// game flow listens to it) or quit. Without a way out the player would
// sit before an empty screen, so closing it quits the game.
#include "core/Event.h"
#include "ui/FrontWindow.h"
#include "ui/IConfirmWindow.h"

namespace QuillHost {
class Button;
}

namespace QuillFrameWork {

class LoginFailure_SDK : public FrontWindow, public IConfirmWindow {
public:
    static constexpr int RetryButtonId = 1;
    static constexpr int QuitButtonId = 2;

    QuillHost::Button* btn1 = nullptr;
    Event<> onClickConfirmBtnEvent;

    LoginFailure_SDK() { readsPlacement = false; }
    EnumUIType GetUIType() const override { return EnumUIType::LoginFailure_SDK; }
    Event<>& confirmEvent() override { return onClickConfirmBtnEvent; }

    void TryLoginAgain();
    void OnClickClsBtn();

    void OnStart() override;
    void EnterNowBtn() override;
    void NoBtnEvent() override {}
};

} // namespace QuillFrameWork
