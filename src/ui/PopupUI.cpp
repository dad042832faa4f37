/*
 * Builds a question box from a parameter list and reports one result for it. SetUI reads the
 * parameters, OnStart then picks the button group for the count and hooks its buttons. A chosen
 * button goes through answer(), which sends the message, runs the callback and then closes the
 * box. Every other way out leaves answered_ false, so OnRelease or destroyAction ends the question
 * with NoAnswer. The flag and the emptied pendingAnswer_ together keep the callback from running
 * twice.
 */
#include "ui/PopupUI.h"

#include "data/TextLib.h"
#include "core/Debuger.h"
#include "core/Message.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "presentation/AudioManager.h"
#include "ui/UIManager.h"

#include <array>

namespace QuillFrameWork {

using QuillHost::Button;
using QuillHost::SceneObject;

namespace {

constexpr int kTextChoose = 27;
constexpr int kTextConfirm = 16;
constexpr int kLabelParamStart = 4;
// The labels always take four places, 4 to 7, so the sound flag sits at 8 whatever the button
// count.
constexpr size_t kWarningSoundParam = 8;
constexpr std::array<const char*, 4> kGroupNames{"1", "2", "3", "4"};

// Shared by all boxes and raised before use: the first box gets 1, and 0 stays free to mean no
// question.
int lastQuestionId = 0;

// Returns a reference into params, or to a shared empty value when the list is too short, so the
// result must not outlive the list.
const Value& paramAt(const ValueList& params, size_t index) {
    static const Value none;
    return index < params.size() ? params[index] : none;
}

Button* buttonAt(SceneObject* root, const std::string& path) {
    SceneObject* object = root ? root->find(path) : nullptr;
    return object ? object->getComponent<Button>() : nullptr;
}

} // namespace

// --- asking ----------------------------------------------------------------------

PopupUI* PopupUI::Ask(const ValueList& params, AnswerCallback onAnswer) {
    UIManager& windows = UIManager::Instance();
    // One box per question: an older box would otherwise answer this one.
    if (SceneObject* open = windows.getUIObject(EnumUIType::PopupUI)) windows.CloseUI(EnumUIType::PopupUI, open);
    windows.OpenUI(EnumUIType::PopupUI, params);
    SceneObject* made = windows.getUIObject(EnumUIType::PopupUI);
    PopupUI* box = made ? made->getComponent<PopupUI>() : nullptr;
    // A missing box and one already closing both end the question here, so the caller is not left
    // waiting.
    if (!box || box->State() == EnumObjectState::Closing) {
        Debuger::LogError("PopupUI could not be opened for a question");
        if (onAnswer) onAnswer(NoAnswer);
        return nullptr;
    }
    // Stored only after OpenUI has returned; code that runs during the opening does not see the
    // callback yet.
    box->pendingAnswer_ = std::move(onAnswer);
    return box;
}

ValueList PopupUI::Params(bool closable, const std::string& title, const std::string& message,
                          const std::vector<std::string>& labels, bool warningSound) {
    // With the labels {yes, no} the count is 2, places 4 and 5 hold the labels, 6 and 7 hold 0 and
    // 8 the sound flag. Five labels would give a count of 5 with only four labels stored, which
    // hasValidButtonCount() rejects.
    ValueList params{closable, title, message, static_cast<int>(labels.size())};
    for (int k = 0; k < MaxButtons; ++k)
        params.emplace_back(k < static_cast<int>(labels.size()) ? Value(labels[static_cast<size_t>(k)]) : Value(0));
    params.emplace_back(warningSound);
    return params;
}

bool PopupUI::IsAnswerOf(const Message& message, int questionId) {
    // Id 0 is refused first, because a message without the item also reads as 0 and would
    // otherwise match.
    return questionId != 0 && message.Name == MessageType::PopupUIBack &&
           message["questionId"].toInt(0) == questionId;
}

// --- set-up ------------------------------------------------------------------------

void PopupUI::awake() {
    questionId_ = ++lastQuestionId;
    // The answer often starts something big in the frame the box closes.
    owner().setFreedGradually(true);
    BaseUI::awake();
}

void PopupUI::SetUI(const ValueList& params) {
    clsType = paramAt(params, 0).toBool();
    title = paramAt(params, 1).toText();
    context = paramAt(params, 2).toText();
    btnCount = paramAt(params, 3).toInt();
    std::array<std::string*, 4> labels{&btn1text, &btn2text, &btn3text, &btn4text};
    // Labels past the count are emptied, so setting the parameters again leaves no old text
    // behind.
    for (int k = 0; k < MaxButtons; ++k)
        *labels[static_cast<size_t>(k)] =
            k < btnCount ? paramAt(params, static_cast<size_t>(kLabelParamStart + k)).toText() : std::string();
    // A list without the ninth entry keeps the current setting.
    if (params.size() > kWarningSoundParam) warningOpenSound = params[kWarningSoundParam].toBool();
    if (!hasValidButtonCount()) Debuger::LogError("btnCount is wrong!btnCount:" + std::to_string(btnCount));
    BaseUI::SetUI(params);
}

void PopupUI::OnStart() {
    changeType = 1;
    firstBtnID = 1;
    buildButtons();
    setUpCloseButton();
    // With no valid answer button the close button is the one entry in btnDic, so the selection
    // has to start there.
    if (!hasValidButtonCount() && clsBtn) firstBtnID = CloseButtonId;
    if (SceneObject* box = UIbox ? UIbox : owner().find("UIbox")) {
        SetTextAt(*box, "Title/Text", title);
        SetTextAt(*box, "Text", context);
    }
    ShowKeyHints(owner());
    UIReady = true;
    BaseUI::OnStart();
}

void PopupUI::buildButtons() {
    SceneObject* box = UIbox ? UIbox : owner().find("UIbox");
    if (!box) {
        Debuger::LogError("PopupUI template has no UIbox");
        return;
    }
    // All groups are hidden first, so only the one matching the count can show, whatever the
    // template had active.
    for (const char* name : kGroupNames)
        if (SceneObject* group = box->find(name)) group->setActive(false);
    if (!hasValidButtonCount()) {
        Debuger::LogError("btnCount is Wrong! :" + std::to_string(btnCount));
        return;
    }
    // The group's name is the count itself: for 3 buttons index 2 gives "3", which holds Btn1 to
    // Btn3.
    SceneObject* group = box->find(kGroupNames[static_cast<size_t>(btnCount - 1)]);
    if (!group) {
        Debuger::LogError("PopupUI template has no button group " + std::to_string(btnCount));
        return;
    }
    group->setActive(true);
    std::array<Button**, 4> fields{&btn1, &btn2, &btn3, &btn4};
    for (int k = 1; k <= btnCount; ++k) {
        std::string name = "Btn" + std::to_string(k);
        Button* button = buttonAt(group, name);
        if (!button) {
            Debuger::LogError("PopupUI template has no " + group->name() + "/" + name);
            // A missing button is skipped and the rest still work; its id stays out of btnDic, so
            // EnterNowBtn cannot answer with it.
            continue;
        }
        SetTextAt(button->owner(), "Text", labelOf(k));
        *fields[static_cast<size_t>(k - 1)] = button;
        btnDic[k] = button;
        // k is captured by value, so each button keeps its own number as the choice.
        button->onClick.add(this, [this, k] { answer(k); });
    }
}

void PopupUI::setUpCloseButton() {
    clsBtn = buttonAt(&owner(), "UIbox/btnCls");
    if (!clsBtn) return;
    // A box without buttons keeps its close button, or nothing could end it.
    bool shown = (clsType && btnCount > 1) || !hasValidButtonCount();
    // A closable box with one button hides the close button, though canBeDismissed() still lets
    // the cancel key end it. With two buttons and clsType false, neither way is open.
    clsBtn->owner().setActive(shown);
    if (!shown) return;
    btnDic[CloseButtonId] = clsBtn;
    clsBtn->onClick.add(this, [this] { closeWithoutAnswer(); });
}

const std::string& PopupUI::labelOf(int button) const {
    static const std::string none;
    switch (button) {
    case 1: return btn1text;
    case 2: return btn2text;
    case 3: return btn3text;
    case 4: return btn4text;
    default: return none;
    }
}

bool PopupUI::canBeDismissed() const { return clsType || btnCount == 1 || !hasValidButtonCount(); }

// --- input -------------------------------------------------------------------------

void PopupUI::EnterNowBtn() {
    int id = NowBtnID;
    // The btnDic check limits the keys to buttons that were really built and hooked.
    if (id >= 1 && id <= MaxButtons && btnDic.count(id)) answer(id);
    else if (id == CloseButtonId && btnDic.count(id)) closeWithoutAnswer();
    else Debuger::LogWarning("btnId is Wrong! :" + std::to_string(id));
}

void PopupUI::NoBtnEvent() {
    if (canBeDismissed()) closeWithoutAnswer();
}

// --- answering and closing -------------------------------------------------------------

void PopupUI::answer(int choice) {
    if (answered_ || State() == EnumObjectState::Closing) return;
    // Set before the message goes out: a listener may close the box, and OnRelease must then not
    // report NoAnswer. It also stops a second click or key press from answering again.
    answered_ = true;
    Message message(MessageType::PopupUIBack, Value::object(this));
    message.Add("choice", choice);
    message.Add("questionId", questionId_);
    MessageCenter::Instance().DoMessageDispatcher(message);
    // Runs after the message and before the close, so the callback still finds the box open unless
    // a listener has closed it.
    endQuestion(choice);
    closeBox();
}

// Leaves answered_ false; the NoAnswer call follows from OnRelease.
void PopupUI::closeWithoutAnswer() { closeBox(); }

void PopupUI::closeBox() {
    if (State() == EnumObjectState::Closing || owner().isDestroyed()) return;
    UIManager::Instance().CloseUI(GetUIType(), gameObject());
}

void PopupUI::endQuestion(int choice) {
    // The callback is moved out before it runs, so if it opens another question or leads back
    // here, pendingAnswer_ is already empty. The explicit null is needed because a moved-from
    // std::function has no specified content.
    AnswerCallback callback = std::move(pendingAnswer_);
    pendingAnswer_ = nullptr;
    if (callback) callback(choice);
}

void PopupUI::unhookButtons() {
    // Buttons that were not found are null. Handlers hold a raw pointer to this box and must be
    // gone before it is.
    for (Button* button : {btn1, btn2, btn3, btn4, clsBtn})
        if (button) button->onClick.removeAll(this);
}

void PopupUI::OnRelease() {
    unhookButtons();
    // The buttons are already unhooked here, so the callback cannot be followed by a late click.
    if (!answered_) endQuestion(NoAnswer);
    BaseUI::OnRelease();
}

void PopupUI::destroyAction() {
    // Gone without a close (a scene change): the question still ends, but
    // not while the host itself shuts down and callers may be gone.
    if (!answered_ && pendingAnswer_ && host().inStep()) endQuestion(NoAnswer);
    // Drops a callback that was not run above, along with whatever it captured.
    pendingAnswer_ = nullptr;
    BaseUI::destroyAction();
}

// --- sounds and hints -----------------------------------------------------------------

void PopupUI::OnPlayOpenUIAudio() {
    AudioManager::Instance().PlaySound(gameObject(), warningOpenSound ? EnumSoundType::UI_pause : EnumSoundType::UI_paper);
}

// The box goes at the end of the frame, so its own source would be cut off.
void PopupUI::OnPlayCloseUIAudio() { AudioManager::Instance().PlaySound(EnumSoundType::UI_paper); }

void PopupUI::ShowKeyboardOrGamePad(bool isKeyboard) {
    BaseUI::ShowKeyboardOrGamePad(isKeyboard);
    ShowKeyHintsFor(owner(), isKeyboard);
}

// Both hint groups get the same two texts, so switching between keyboard and game pad only needs
// ShowKeyHintsFor to change which group is active.
void PopupUI::ShowKeyHints(SceneObject& window) {
    TextLib& texts = TextLib::Instance();
    std::string choose = texts.GetString(kTextChoose);
    std::string confirm = texts.GetString(kTextConfirm);
    SetTextAt(window, "tip/name1", choose);
    SetTextAt(window, "tip/name2", confirm);
    SetTextAt(window, "tip2/name1", choose);
    SetTextAt(window, "tip2/name2", confirm);
}

void PopupUI::ShowKeyHintsFor(SceneObject& window, bool isKeyboard) {
    if (SceneObject* keys = window.find("tip")) keys->setActive(isKeyboard);
    if (SceneObject* pad = window.find("tip2")) pad->setActive(!isKeyboard);
}

// A missing object or Text is passed over silently, so callers can use it on templates that lack
// the label.
void PopupUI::SetTextAt(SceneObject& root, const std::string& path, const std::string& text) {
    SceneObject* object = root.find(path);
    if (QuillHost::Text* label = object ? object->getComponent<QuillHost::Text>() : nullptr) label->setText(text);
}

} // namespace QuillFrameWork
