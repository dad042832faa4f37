/*
 * Runs the login window. OnStart wires four buttons and the check box under the ids 1 to 5, fills
 * in the texts and draws the first tick. A press runs the hooked function, while EnterNowBtn
 * reaches the same actions through NowBtnID. The start button passes only with the box ticked; it
 * then tells the ChannelManager, if there is one, and invokes onClickConfirmAction, whose
 * listeners carry the login on.
 */
#include "platform/LoginUI.h"

#include "core/Debuger.h"
#include "core/TextFormat.h"
#include "data/TextLib.h"
#include "host/AppServices.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/Toggle.h"
#include "platform/ChannelManager.h"
#include "platform/LoginSettings.h"
#include "platform/LoginTexts.h"
#include "presentation/AudioManager.h"
#include "ui/PopupUI.h"

namespace QuillFrameWork {

namespace {
// The stored texts write a line break as the two characters backslash and n; they become a real
// one here.
std::string text(int id) { return replaceAll(TextLib::Instance().GetString(id), "\\n", "\n"); }

// Shows a message with a single OK button and returns its window, which may be null, so that
// ShowAge can reshape it.
PopupUI* tell(int title, const std::string& message) {
    return PopupUI::Ask(PopupUI::Params(false, text(title), message, {text(LoginTexts::Ok)}), nullptr);
}

// Moves the object at path, and resizes it only when size.x is above 0, so calls that leave the
// size out just move it. A path without an object or a RectTransform is skipped.
void place(QuillHost::SceneObject& root, const char* path, QuillHost::Vector2 position, QuillHost::Vector2 size = {}) {
    QuillHost::SceneObject* o = root.find(path);
    QuillHost::RectTransform* rect = o ? o->rectTransform() : nullptr;
    if (!rect) return;
    rect->setAnchoredPosition(position);
    if (size.x > 0) rect->setSizeDelta(size);
}

// The age notice is four paragraphs: the message window grows to hold them
// at a size a player can read.
void makeRoomForTheAgeNotice(PopupUI& box) {
    QuillHost::SceneObject& w = box.owner();
    place(w, "UIbox", {0, 0}, {980, 600});
    place(w, "UIbox/tape", {0, 296});
    place(w, "UIbox/Title", {0, 244});
    // With centred pivots, a height of 380 around y 20 runs from 210 down to -170, which keeps the
    // text between the title at 244 and the button groups at -228. Change these numbers together.
    place(w, "UIbox/Text", {0, 20}, {900, 380});
    place(w, "UIbox/btnCls", {460, 272});
    for (const char* group : {"UIbox/1", "UIbox/2", "UIbox/3", "UIbox/4"}) place(w, group, {0, -228});
    if (QuillHost::SceneObject* t = w.find("UIbox/Text")) {
        if (auto* label = t->getComponent<QuillHost::Text>()) label->setFontSize(21);
    }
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
    // The ids 1 to 4 must match the cases in EnterNowBtn, or a key press would do something other
    // than a click.
    hookButton("btns/pt1", 1, [this] { ShowAge(); });
    hookButton("btns/pt2", 2, [this] { StartGame(); });
    hookButton("btns/pt3", 3, [this] { UserAgreement(); });
    hookButton("btns/pt4", 4, [this] { PrivacyPolicy(); });
    QuillHost::SceneObject* box = owner().find("btns/Toggle");
    toggle = box ? box->getComponent<QuillHost::Toggle>() : nullptr;
    if (toggle) {
        // The check box is no button, so it is entered under its id by hand instead of through
        // hookButton.
        btnDic[ToggleButtonId] = toggle;
        toggle->onValueChanged.add(this, [this](bool on) { showTick(on); });
        // The listener hears of changes only, so the state the box starts with is drawn once here.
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
    // The listener captures this window and was added with it as the key, so it has to go before
    // the window does.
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
        // Only the state is flipped here; drawing the tick is left to the listener added in
        // OnStart.
        if (toggle) toggle->setIsOn(!toggle->isOn());
        break;
    default: break;
    }
}

void LoginUI::StartGame() {
    // A missing check box counts as not ticked, so a broken layout cannot skip the agreement.
    if (!toggle || !toggle->isOn()) {
        tell(LoginTexts::AgreeFirstTitle, text(LoginTexts::AgreeFirst));
        return;
    }
    // Where the service shows no agreement of its own, it learns of it here.
    if (ChannelManager* manager = ChannelManager::Instance()) manager->AcceptAgreement();
    // Comes after AcceptAgreement, so the acceptance is passed on before a listener can start the
    // login.
    onClickConfirmAction.invoke();
}

void LoginUI::ShowAge() {
    if (PopupUI* box = tell(LoginTexts::AgeTitle, ageNotice())) makeRoomForTheAgeNotice(*box);
}

void LoginUI::openPage(const std::string& what, const std::string& url) {
    // An empty address stops at the first test and never reaches the opener. Either failure is
    // only logged, with the address passed through loggableUrl first.
    if (url.empty() || !QuillHost::AppServices::instance().openURL(url))
        Debuger::LogWarning("the " + what + " page cannot be opened: \"" + QuillHost::AppServices::loggableUrl(url) + "\"");
}

void LoginUI::UserAgreement() { openPage("user agreement", userUrl()); }
void LoginUI::PrivacyPolicy() { openPage("privacy policy", privacyUrl()); }

} // namespace QuillFrameWork
