#include "platform/LoginUI.h"

#include "core/Debuger.h"
#include "core/TextFormat.h"
#include "data/TextLib.h"
#include "host/AppServices.h"
#include "host/SceneObject.h"
#include "host/Toggle.h"
#include "platform/ChannelManager.h"
#include "platform/LoginSettings.h"
#include "platform/LoginTexts.h"
#include "presentation/AudioManager.h"
#include "ui/PopupUI.h"

namespace QuillFrameWork {

namespace {
std::string text(int id) { return replaceAll(TextLib::Instance().GetString(id), "\\n", "\n"); }

void tell(int title, const std::string& message) {
    PopupUI::Ask(PopupUI::Params(false, text(title), message, {text(LoginTexts::Ok)}), nullptr);
}
} // namespace

std::string LoginUI::userUrl() const { return LoginSettings::read().userAgreementUrl; }
std::string LoginUI::privacyUrl() const { return LoginSettings::read().privacyPolicyUrl; }

std::string LoginUI::ageNotice() {
    namespace T = LoginTexts;
    return text(T::AgeParagraph1) + "\n\n" + text(T::AgeParagraph2) + "\n\n" + text(T::AgeParagraph3) + "\n\n" +
           text(T::AgeParagraph4);
}

void LoginUI::OnStart() {
    firstBtnID = 0;
    changeType = 1;
    hookButton("btns/pt1", 1, [this] { ShowAge(); });
    hookButton("btns/pt2", 2, [this] { StartGame(); });
    hookButton("btns/pt3", 3, [this] { UserAgreement(); });
    hookButton("btns/pt4", 4, [this] { PrivacyPolicy(); });
    QuillHost::SceneObject* box = owner().find("btns/Toggle");
    toggle = box ? box->getComponent<QuillHost::Toggle>() : nullptr;
    if (toggle) {
        btnDic[ToggleButtonId] = toggle;
        toggle->onValueChanged.add(this, [this](bool on) { showTick(on); });
        showTick(toggle->isOn());
    } else {
        Debuger::LogError("LoginUI has no check box btns/Toggle");
    }
    namespace T = LoginTexts;
    PopupUI::SetTextAt(owner(), "UIbox/Title", text(T::Title));
    PopupUI::SetTextAt(owner(), "btns/pt1/Text", text(T::AgeBadge));
    PopupUI::SetTextAt(owner(), "btns/pt1/Label", text(T::AgeButton));
    PopupUI::SetTextAt(owner(), "btns/pt2/Text", text(T::Start));
    PopupUI::SetTextAt(owner(), "btns/pt3/Text", text(T::UserAgreement));
    PopupUI::SetTextAt(owner(), "btns/pt4/Text", text(T::PrivacyPolicy));
    PopupUI::SetTextAt(owner(), "btns/Toggle/Label", text(T::AgreementLabel));
    PopupUI::ShowKeyHints(owner());
    UIReady = true;
    BaseUI::OnStart();
    replayOpening("UIbox");
}

void LoginUI::OnRelease() {
    if (toggle) toggle->onValueChanged.removeAll(this);
    FrontWindow::OnRelease();
}

void LoginUI::showTick(bool on) {
    if (QuillHost::SceneObject* tick = owner().find("btns/Toggle/Checkmark")) tick->setActive(on);
}

void LoginUI::OnPlayOpenUIAudio() {
    AudioManager::Instance().Play(EnumMusicType::StartView);
    FrontWindow::OnPlayOpenUIAudio();
}

void LoginUI::EnterNowBtn() {
    switch (NowBtnID) {
    case 1: ShowAge(); break;
    case 2: StartGame(); break;
    case 3: UserAgreement(); break;
    case 4: PrivacyPolicy(); break;
    case ToggleButtonId:
        if (toggle) toggle->setIsOn(!toggle->isOn());
        break;
    default: break;
    }
}

void LoginUI::StartGame() {
    if (!toggle || !toggle->isOn()) {
        tell(LoginTexts::AgreeFirstTitle, text(LoginTexts::AgreeFirst));
        return;
    }
    // Where the service shows no agreement of its own, it learns of it here.
    if (ChannelManager* manager = ChannelManager::Instance()) manager->AcceptAgreement();
    onClickConfirmAction.invoke();
}

void LoginUI::ShowAge() { tell(LoginTexts::AgeTitle, ageNotice()); }

void LoginUI::openPage(const std::string& what, const std::string& url) {
    if (url.empty() || !QuillHost::AppServices::instance().openURL(url))
        Debuger::LogWarning("the " + what + " page cannot be opened: \"" + QuillHost::AppServices::loggableUrl(url) + "\"");
}

void LoginUI::UserAgreement() { openPage("user agreement", userUrl()); }
void LoginUI::PrivacyPolicy() { openPage("privacy policy", privacyUrl()); }

} // namespace QuillFrameWork
