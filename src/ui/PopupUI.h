#pragma once
// The question box: a title, a message, one to four buttons and, when the
// box is closable, a close button. The chosen button goes out as the
// message "PopupUIBack" with the item "choice" (1..4) before the box
// closes; the message's sender is the box and its item "questionId" the
// box's questionId().
//
// Opening parameters: (0) closable, (1) title, (2) message, (3) number of
// buttons 1..4, (4..7) the button labels, (8, optional) play the warning
// sound on opening.
//
// A question should take the answer of its own box only. Ask() opens a box
// and hands its answer to one callback, exactly once: the button, or
// NoAnswer when the box closed without one. Listeners of "PopupUIBack"
// that want the same can check IsAnswerOf(message, questionId).
//
//     PopupUI::Ask(PopupUI::Params(true, title, text, {yes, no}),
//                  [](int choice) { if (choice == 1) deleteSaves(); });
#include "ui/BaseUI.h"

#include <functional>
#include <string>
#include <vector>

namespace QuillHost {
class Button;
class SceneObject;
} // namespace QuillHost

namespace QuillFrameWork {

class Message;

class PopupUI : public BaseUI {
public:
    using AnswerCallback = std::function<void(int choice)>;
    // What Ask's callback gets when the box closed without an answer.
    static constexpr int NoAnswer = 0;
    static constexpr int CloseButtonId = 5;
    static constexpr int MaxButtons = 4;

    // --- from the opening parameters -------------------------------------------
    bool clsType = false;
    std::string title;
    std::string context;
    int btnCount = 0;
    std::string btn1text, btn2text, btn3text, btn4text;
    bool warningOpenSound = false;
    int saveid = 0;

    // --- found when the box is built -------------------------------------------
    QuillHost::Button* btn1 = nullptr;
    QuillHost::Button* btn2 = nullptr;
    QuillHost::Button* btn3 = nullptr;
    QuillHost::Button* btn4 = nullptr;
    QuillHost::Button* clsBtn = nullptr;

    // Opens a box for one question (closing a box still open first, which
    // ends its own question without an answer) and returns it; none, with
    // onAnswer(NoAnswer), when no box could be made. onAnswer runs once:
    // right after the "PopupUIBack" message of this box, or with NoAnswer
    // when this box is closed or goes away without one.
    static PopupUI* Ask(const ValueList& params, AnswerCallback onAnswer);
    static ValueList Params(bool closable, const std::string& title, const std::string& message,
                            const std::vector<std::string>& labels, bool warningSound = false);
    // True when the message is the answer of the box with that questionId.
    static bool IsAnswerOf(const Message& message, int questionId);

    // Unique for every box made while the game runs.
    int questionId() const { return questionId_; }
    bool answered() const { return answered_; }

    void OnClickBtn1() { answer(1); }
    void OnClickBtn2() { answer(2); }
    void OnClickBtn3() { answer(3); }
    void OnClickBtn4() { answer(4); }
    void OnClickClsBtn() { closeWithoutAnswer(); }

    EnumUIType GetUIType() const override { return EnumUIType::PopupUI; }
    bool keepsFrame() const override { return true; }
    void SetUI(const ValueList& params) override;
    void OnStart() override;
    void EnterNowBtn() override;
    void NoBtnEvent() override;
    void OnPlayOpenUIAudio() override;
    void OnPlayCloseUIAudio() override;
    void OnRelease() override;
    void destroyAction() override;
    void ShowKeyboardOrGamePad(bool isKeyboard) override;

    // The key hints every pop-up shows: "tip" for keyboard and mouse,
    // "tip2" for the game pad, each with "name1" (text 27) and "name2"
    // (text 16).
    static void ShowKeyHints(QuillHost::SceneObject& window);
    static void ShowKeyHintsFor(QuillHost::SceneObject& window, bool isKeyboard);
    // Sets the text of the Text on the object at path below root, if any.
    static void SetTextAt(QuillHost::SceneObject& root, const std::string& path, const std::string& text);

protected:
    void awake() override;

private:
    bool hasValidButtonCount() const { return btnCount >= 1 && btnCount <= MaxButtons; }
    // The cancel key and the close button may end the box.
    bool canBeDismissed() const;
    const std::string& labelOf(int button) const;
    void buildButtons();
    void setUpCloseButton();
    void answer(int choice);
    void closeWithoutAnswer();
    void closeBox();
    void endQuestion(int choice);
    void unhookButtons();

    int questionId_ = 0;
    bool answered_ = false;
    AnswerCallback pendingAnswer_;
};

} // namespace QuillFrameWork
