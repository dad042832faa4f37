/*
 * Fills the failure window and routes its two choices, whether they come from a button click or
 * from EnterNowBtn() with the selected id. Retry only raises the confirm event, leaving the next
 * step to its listeners; quit closes the window and asks the application to end.
 */
#include "platform/LoginFailure_SDK.h"

#include "core/Debuger.h"
#include "core/TextFormat.h"
#include "data/TextLib.h"
#include "host/AppServices.h"
#include "platform/LoginTexts.h"
#include "ui/PopupUI.h"

namespace QuillFrameWork {

void LoginFailure_SDK::OnStart() {
    firstBtnID = RetryButtonId;
    changeType = 1;
    btn1 = hookButton("UIbox/Btn1", RetryButtonId, [this] { TryLoginAgain(); });
    hookButton("UIbox/Btn2", QuitButtonId, [this] { OnClickClsBtn(); });
    TextLib& texts = TextLib::Instance();
    // The stored texts hold a backslash followed by "n"; this makes it a real line break.
    auto text = [&](int id) { return replaceAll(texts.GetString(id), "\\n", "\n"); };
    PopupUI::SetTextAt(owner(), "UIbox/Title", text(LoginTexts::FailureTitle));
    PopupUI::SetTextAt(owner(), "UIbox/ContentText", text(LoginTexts::FailureText));
    PopupUI::SetTextAt(owner(), "UIbox/Btn1/Text", text(LoginTexts::Retry));
    PopupUI::SetTextAt(owner(), "UIbox/Btn2/Text", text(LoginTexts::Quit));
    PopupUI::ShowKeyHints(owner());
    UIReady = true;
    BaseUI::OnStart();
    replayOpening("UIbox");
}

void LoginFailure_SDK::TryLoginAgain() {
    Debuger::LogWarning("待做：重试登录");
    // The window does not close itself here.
    onClickConfirmBtnEvent.invoke();
}

void LoginFailure_SDK::EnterNowBtn() {
    // Uses the ids given to hookButton(), so keys and clicks end in the same methods.
    if (NowBtnID == RetryButtonId) TryLoginAgain();
    else if (NowBtnID == QuitButtonId) OnClickClsBtn();
    else Debuger::Log("btnId is Wrong! :" + std::to_string(NowBtnID));
}

void LoginFailure_SDK::OnClickClsBtn() {
    Close();
    QuillHost::AppServices::instance().requestQuit();
}

} // namespace QuillFrameWork
