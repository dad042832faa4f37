/*
 * Fills the ring of night buttons, the continue entry and the coming-soon entry, and sends a
 * chosen level to the start screen. OnStart() hooks up every button first; showContinue() and
 * showLevels() then take out of use the ids that cannot be chosen. A click and EnterNowBtn() end
 * in the same methods, so both follow the same rules. What is unlocked and what is saved is read
 * from the shared data at each use and not kept in the window.
 */
#include "ui/ChoiceLevelUI.h"

#include "data/DataBaseManager.h"
#include "data/MainData.h"
#include "data/TextLib.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"
#include "host/FadeGroup.h"
#include "host/SceneObject.h"
#include "core/IGameFlow.h"
#include "ui/PopupUI.h"
#include "ui/StartUI.h"
#include "ui/UIManager.h"

namespace QuillFrameWork {

namespace {
constexpr int kTextTitle = 31;
constexpr int kTextContinue = 62;
constexpr int kTextComeSoon = 18;
constexpr int kTextLocked = 306;
constexpr int kTextConfirm = 16;
constexpr int kLevelTextBase = 1000;
constexpr int kLevels = 6;

constexpr float kLockedAlpha = 0.45f;

int unlockedLevel() { return MainData::Instance().configData.save_level; }

// A locked night stays in its place in the ring, faded like pencil on the back of the sheet.
void showLocked(QuillHost::SceneObject* entry, bool locked) {
    if (!entry) return;
    // The fade group is added only when an entry is first shown as locked. One that is already
    // there is set back to 1 when the entry is open, so the call can be repeated with either
    // state.
    auto* fade = entry->getComponent<QuillHost::FadeGroup>();
    if (!fade) {
        if (!locked) return;
        fade = entry->addComponent<QuillHost::FadeGroup>();
    }
    fade->setAlpha(locked ? kLockedAlpha : 1.f);
}
} // namespace

void ChoiceLevelUI::OnStart() {
    changeType = 1;
    firstBtnID = 0;
    // k is captured by value: each handler keeps its own number after the loop has moved on.
    for (int k = 1; k <= kLevels; ++k) hookButton("UIbox/btn" + std::to_string(k), k, [this, k] { GotoStage(k); });
    // The saved level is looked up at the click, not here, so the handler follows the progress
    // data as it is then.
    hookButton("UIbox/btn7", ContinueId, [this] { continueStage(savedLevel()); });
    hookButton("UIbox/btn8", ComeSoonId, [this] { Comesoon(); });
    hookButton("UIbox/clsBtn", 0, [this] { Close(); });
    PopupUI::SetTextAt(owner(), "UIbox/Title/Text", TextLib::Instance().GetString(kTextTitle));
    showContinue();
    PopupUI::SetTextAt(owner(), "UIbox/btn8/Text", TextLib::Instance().GetString(kTextComeSoon));
    PopupUI::ShowKeyHints(owner());
    showLevels();
    UIReady = true;
    BaseUI::OnStart();
    replayOpening("UIbox");
}

int ChoiceLevelUI::savedLevel() const {
    BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler();
    BattleProgressData* saved = handler ? handler->getProgressData(0) : nullptr;
    // A saved level counts only if it is above 0 and still has an entry in deskDatasByLevel;
    // otherwise the caller sees 0, the same as no saved battle.
    if (!saved || saved->nowLevelID <= 0) return 0;
    return MainData::Instance().deskDatasByLevel.count(saved->nowLevelID) ? saved->nowLevelID : 0;
}

void ChoiceLevelUI::showContinue() {
    int level = savedLevel();
    QuillHost::SceneObject* holder = owner().find("UIbox/middle");
    if (holder) holder->setActive(level != 0);
    // Without a saved battle the entry cannot be chosen either.
    if (level == 0) {
        if (QuillHost::SceneObject* b = owner().find("UIbox/btn7")) b->setActive(false);
        DisActiveBtn(ContinueId);
        return;
    }
    TextLib& texts = TextLib::Instance();
    PopupUI::SetTextAt(owner(), "UIbox/middle/middleString", texts.GetString(kTextContinue));
    // The name of a level is text 1000 + level: saved level 3 shows text 1003.
    PopupUI::SetTextAt(owner(), "UIbox/btn7/Text", texts.GetString(level + kLevelTextBase));
}

void ChoiceLevelUI::showLevels() {
    TextLib& texts = TextLib::Instance();
    int unlocked = unlockedLevel();
    PopupUI::SetTextAt(owner(), "UIbox/btn1/Text", texts.GetString(kLevelTextBase + 1));
    for (int k = 2; k <= kLevels; ++k) {
        // With save_level 3, night 3 shows text 1003, while night 4 shows "L4." and the locked
        // text, is faded and loses its button id.
        std::string label = unlocked >= k ? texts.GetString(kLevelTextBase + k)
                                          : "L" + std::to_string(k) + "." + texts.GetString(kTextLocked);
        PopupUI::SetTextAt(owner(), "UIbox/btn" + std::to_string(k) + "/Text", label);
        showLocked(owner().find("UIbox/btn" + std::to_string(k)), unlocked < k);
        if (unlocked < k) DisActiveBtn(k);
    }
}

void ChoiceLevelUI::GotoStage(int levelID) {
    // Levels above 100 skip the unlock check. With save_level 3, nights 1 to 3 start and night 4
    // gets the pop-up.
    if (levelID > 100 || unlockedLevel() >= levelID) {
        // The old progress is dropped before the start screen hears of the level; continueStage()
        // differs in leaving it alone.
        if (BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler())
            handler->clearProgressData(levelID);
        if (StartUI::Instance) StartUI::Instance->selectLevelAction(levelID);
        return;
    }
    bool chinese = MainData::Instance().configData.language == LanguageType::CH;
    PopupUI::Ask(PopupUI::Params(true, chinese ? "提示" : "Notice",
                                 chinese ? "尚未解锁，请先完成前置关卡" : "Not unlocked yet: finish the nights before it first.",
                                 {TextLib::Instance().GetString(kTextConfirm)}),
                 nullptr);
}

void ChoiceLevelUI::continueStage(int levelID) {
    if (levelID <= 0) return;
    if (StartUI::Instance) StartUI::Instance->selectLevelAction(levelID);
}

void ChoiceLevelUI::Comesoon() { UIManager::Instance().OpenUI(EnumUIType::ComeSoonUI); }

void ChoiceLevelUI::EnterNowBtn() {
    int id = NowBtnID;
    if (id >= 1 && id <= kLevels)
        GotoStage(id);
    else if (id == ContinueId) {
        // The id may be current without a saved battle; level 0 then does nothing.
        if (int level = savedLevel()) continueStage(level);
    } else if (id == ComeSoonId)
        Comesoon();
}

} // namespace QuillFrameWork
