#pragma once
// The login window: the agreement check box, the age notice, the user
// agreement and privacy policy pages (addresses from LoginSettings, opened
// through the http/https-only opener) and the start button, which the game
// flow listens to. Starting without the box ticked only asks for it.
//
// Buttons: 1 age notice, 2 start, 3 user agreement, 4 privacy policy,
// 5 the check box itself (so keyboard and game-pad players can tick it).
#include "core/Event.h"
#include "ui/FrontWindow.h"
#include "ui/IConfirmWindow.h"

#include <string>

namespace QuillHost {
class Toggle;
}

namespace QuillFrameWork {

class LoginUI : public FrontWindow, public IConfirmWindow {
public:
    static constexpr int ToggleButtonId = 5;

    QuillHost::Toggle* toggle = nullptr;
    Event<> onClickConfirmAction;

    LoginUI() { readsPlacement = false; }
    EnumUIType GetUIType() const override { return EnumUIType::LoginUI; }
    Event<>& confirmEvent() override { return onClickConfirmAction; }

    std::string userUrl() const;
    std::string privacyUrl() const;

    void StartGame();
    void ShowAge();
    void UserAgreement();
    void PrivacyPolicy();

    void OnStart() override;
    void EnterNowBtn() override;
    // The window stays until the login goes on: closing it would leave the
    // player with nothing to press.
    void NoBtnEvent() override {}
    void OnPlayOpenUIAudio() override;
    void OnRelease() override;

    // The age notice's text in the current language.
    static std::string ageNotice();

private:
    void showTick(bool on);
    static void openPage(const std::string& what, const std::string& url);
};

} // namespace QuillFrameWork
