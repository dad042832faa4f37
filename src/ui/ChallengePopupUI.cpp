/*
 * Wires the two start buttons and the close button, fills in the texts, and hides the continue
 * button once it is hooked up. A click and EnterNowBtn() meet in GotoChallengeStage(), which
 * checks the highest level first, then forgets the saved progress if the start is a fresh one, and
 * last asks the game flow to enter the battle.
 */
#include "ui/ChallengePopupUI.h"

#include "data/DataBaseManager.h"
#include "data/TextLib.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "host/SceneObject.h"
#include "core/IGameFlow.h"
#include "core/TextFormat.h"
#include "ui/PopupUI.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

namespace QuillFrameWork {

namespace {
constexpr int kTextTitle = 95;
constexpr int kTextContent = 96;
constexpr int kTextBegin = 97;
constexpr int kTextContinue = 98;

// A text may carry a line break as a backslash followed by n; this turns each such pair into a
// real newline.
std::string withLineBreaks(std::string text) { return replaceAll(std::move(text), "\\n", "\n"); }
} // namespace

void ChallengePopupUI::OnStart() {
    changeType = 1;
    firstBtnID = 0;
    hookButton("UIbox/btn1", 1, [this] { GotoChallengeStage(false); });
    hookButton("UIbox/btn2", 2, [this] { GotoChallengeStage(true); });
    hookButton("UIbox/clsBtn", 0, [this] { Close(); });
    TextLib& texts = TextLib::Instance();
    PopupUI::SetTextAt(owner(), "UIbox/title", texts.GetString(kTextTitle));
    PopupUI::SetTextAt(owner(), "UIbox/btn1/Text", texts.GetString(kTextBegin));
    PopupUI::SetTextAt(owner(), "UIbox/btn2/Text", texts.GetString(kTextContinue));
    PopupUI::SetTextAt(owner(), "UIbox/content", withLineBreaks(texts.GetString(kTextContent)));
    PopupUI::ShowKeyHints(owner());
    if (QuillHost::SceneObject* b = owner().find("UIbox/btn2")) b->setActive(false);
    UIReady = true;
    BaseUI::OnStart();
    replayOpening("UIbox");
}

void ChallengePopupUI::GotoChallengeStage(bool isContinue) {
    IGameFlow* flow = StartUI::gameFlow();
    // Without a game flow 6 stands in, which passes the check below. A highest level of 4 opens
    // the coming-soon window, 5 goes on.
    int highest = flow ? flow->highestLevel() : 6;
    if (highest <= 4) {
        UIManager::Instance().OpenUI(EnumUIType::ComeSoonUI);
        return;
    }
    if (!isContinue)
        if (BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler())
            handler->clearProgressData(ChallengeLevel);
    if (flow) flow->tryEnterBattle(ChallengeLevel, false);
}

void ChallengePopupUI::EnterNowBtn() {
    if (NowBtnID == 1) GotoChallengeStage(false);
    else if (NowBtnID == 2) GotoChallengeStage(true);
}

} // namespace QuillFrameWork
