#pragma once
// The battle screen (window kind FightUI) and the owner of one battle: the
// table, its slot places and the dealer. It walks the level's desk events
// one by one, each event a state of its own machine; it decides victory and
// defeat, snapshots the battle at marked events and resumes from a
// snapshot, lays out the room rows and tilts the table view. The black
// mask, dialogue, warning banner, tooltip and ending videos are its too
// (FightUIMessages.cpp).
//
// Opened by the game flow with the level id (Prefabs/UI/FightUI). The
// battle starts when the window starts; PushMainOrder moves it on.
//
// The table, its cards and skills see it as their BattleScreen; the table
// tests use a windowless one of their own.
#include "battle/BattleScreen.h"
#include "battle_screen/NightSummary.h"
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "host/RoutineRunner.h"
#include "host/Vector.h"
#include "ui/BaseUI.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {
class IGameFlow;
class CardData;
class DeskData;
class Message;
class TalkingData;
} // namespace QuillFrameWork
namespace QuillHost {
class Animation;
class Animator;
class Button;
class Graphic;
class SceneObject;
class SoundSource;
class Text;
class VideoPlayer;
} // namespace QuillHost
class CardAim;
class CardObject;
class CardSlotObject;
class DealCardObject;
class MainCardProto;
class QueueActionObject;
class TableFocus;
class BattleRecorder;
class TableSlots;

class FightUI : public QuillFrameWork::BaseUI, public BattleScreen {
public:

    FightUI();
    ~FightUI() override;
    FightUI(const FightUI&) = delete;
    FightUI& operator=(const FightUI&) = delete;

    static FightUI* Instance;
    // Raised as a battle screen that ran its level closes (its result is final).
    static QuillFrameWork::Event<FightUI*>& battleScreenClosed();

    // A desk event's type name to the screen state it selects; a name not
    // in the table selects Deal.
    static const std::map<std::string, int, std::less<>>& StatesByEventType();
    static int stateByEventType(std::string_view eventType);
    // The state's name ("Deal", "Talk", ...; the number for an unknown state).
    static std::string stateName(int state);

    // Seconds the face animation of the first desk event holds the flow.
    static constexpr float FaceAnimationSeconds = 7.f;
    static constexpr float BossEntrySeconds = 1.5f;
    static constexpr float AutoSaveBarSeconds = 3.f;
    // The warning banner: read for this long, then it slides up by the rise.
    static constexpr float WarningReadSeconds = 3.f;
    static constexpr float WarningTuckSeconds = 0.6f;
    static constexpr float WarningTuckRise = 270.f;
    static constexpr int BlackMaskFadeFrames = 90;

    // --- the battle ----------------------------------------------------------
    int nowLevelID = 0;
    // The seed the battle's draws started from (RandomSync::beginBattle).
    uint32_t battleSeed = 0;
    // The test set-up of level 0 (an empty table): the heart, eye and mouth
    // cards and room cards ("101|201|301") to put on it; 0 or "" for none.
    int testEyes = 0;
    int testMouth = 0;
    int testHeart = 0;
    std::string _testCards;
    // Where each slot's card is shown (the window's anchors).
    std::map<SlotName, QuillHost::SceneObject*> cardTrans;
    bool needSave = false;
    bool needCheckSlotObjectPosition = false;
    float currentDelay = 0.f;
    float delay = 0.f;
    // The card record the warning banner is about (0: any card).
    int warningTargetCardID = 0;
    QuillHost::SceneObject* tableBackObject = nullptr;
    QuillHost::SceneObject* sfxSoundObject = nullptr;
    QuillHost::SceneObject* loopSoundObject = nullptr;
    // The game flow this screen leaves the battle through (none in checks).
    QuillFrameWork::IGameFlow* gameStart = nullptr;

    // --- view parts (none without a window) ------------------------------------
    // The tilting main part and the back anchors of hands, eyes, mouth and
    // boss (the overlay and effect layers are the BattleScreen's).
    QuillHost::SceneObject* mainPart = nullptr;
    std::map<SlotName, QuillHost::SceneObject*> slotBackAnchors;
    // The first table layout (the background goes under its parent).
    QuillHost::SceneObject* tableLayout = nullptr;
    QuillHost::SceneObject* autoSaveBar = nullptr;
    QuillHost::Text* autoSaveText = nullptr;
    QuillHost::Text* debugText = nullptr;
    QuillHost::Button* menuBtn = nullptr;
    QuillHost::Button* hitTableBtn = nullptr;
    QuillHost::Button* testBtn = nullptr;
    QuillHost::Animation* faceAnimation = nullptr;

    QuillHost::SceneObject* blackMask = nullptr;
    QuillHost::Button* blackMaskButton = nullptr;
    QuillHost::Graphic* blackMaskPic = nullptr;
    QuillHost::Text* blackMaskText = nullptr;
    QuillHost::Text* blackMaskTitle = nullptr;
    QuillHost::SceneObject* emTalking = nullptr;
    QuillHost::Text* emTalkingText = nullptr;
    QuillHost::Text* emTalkingName = nullptr;
    QuillHost::SceneObject* emTalking_card_back = nullptr;
    QuillHost::Animator* emTalking_card_pic = nullptr;
    QuillHost::SceneObject* meTalking = nullptr;
    QuillHost::Text* meTalkingText = nullptr;
    QuillHost::Button* talkingGoOnBtn = nullptr;
    QuillHost::SceneObject* warningText = nullptr;
    QuillHost::SceneObject* warningTextTr = nullptr;
    QuillHost::SceneObject* cardInfoTr = nullptr;
    QuillHost::VideoPlayer* endGameVideo4013 = nullptr;
    QuillHost::VideoPlayer* endGameVideo4014 = nullptr;

    // --- dialogue --------------------------------------------------------------
    std::map<int, const QuillFrameWork::TalkingData*> talkings;
    int talking_order_now = 0;
    QuillHost::Text* tgTalkingText = nullptr;
    std::string nowNeedTalkingText;
    QuillHost::RoutineId talkingTextCor = 0;
    bool isMainTalkingOrCardTalking = false;
    MainCardProto* talkingCardProto_now = nullptr;
    QuillFrameWork::Event<> onTalkEndEvent;

    // --- states ----------------------------------------------------------------
    int state() const override;
    void setState(int state) override;

    // --- set-up ------------------------------------------------------------------
    // Makes the table (this screen is then the running one).
    TableSlots& startTable() override;
    void endBattle() override;

    // --- the flow ------------------------------------------------------------------
    // Level 0 is the test set-up; any other level loads its desk events.
    void BuildStage(int levelID);
    void startState();
    void stopState();
    void startCards();
    void stopCards();
    // Moves on to the next desk event (none: the battle is won).
    void PushMainOrder() override;
    // Enters the state of the current desk event and shows its presentation.
    void enterDeskEvent();
    void triggerPushOverEffect();
    // "" and "0" change nothing, "-1" removes the background.
    void changeTableBack(const std::string& name);
    void playBackGroundMusic();
    // A fresh card of the record on the table (an eye fills both eyes, a
    // mouth goes to the mouth); none for id 0 or a missing record.
    CardObject* DealCard(int cardID, SlotName slotName);
    void saveBattleProgress(bool isClear);
    // True when a snapshot of this level was resumed.
    bool resumeBattleProgress();
    void restoreDeskBefore(const QuillFrameWork::DeskData& resumed);

    // --- the table view ------------------------------------------------------------
    void HitTheTable();
    void ViewShake(float rate);
    void resetSlotObjectPosition();
    // The heart card's view, or none.
    MainCardProto* playerCard() const;

    // --- the end -------------------------------------------------------------------
    void GameWin();
    void GameOver();
    // What the victory screen of this night tells.
    const QuillFrameWork::NightSummary& nightSummary() const { return nightSummary_; }
    void QuitFight();
    void QuitFightByMsg(QuillFrameWork::Message& message);
    void Close();
    void clickTestBtn();

    // --- black mask, dialogue, banner, tooltip, videos -------------------------------
    void BlackMaskText(int textStrId, int titleStrId);
    void BlackMaskIn(int frame);
    void BlackMaskOut(int frame);
    // A click on the mask once its text is shown: moves the flow on.
    void BlackMaskBtnClick();
    // The mask shows its text and waits for a click.
    bool isBlackMaskWaitingClick() const { return blackMaskWaiting_; }
    bool isBlackMaskShown() const;

    void NPCTalkingEvent(MainCardProto* mainCardProto);
    void InitTalking(int talkingEventID, bool isMainTalkingOrCardTalking);
    void TalkingBtnClick();
    void TalkingNew();
    void ShowTalking(const QuillFrameWork::TalkingData& line);
    void EndTalking();
    // The whole line is shown (a click goes to the next line).
    bool isTalkingLineShown() const;

    void WarningTextShow(int textStrId1, int textStrId2, int targetCardID);
    void WarningTextHide();
    bool isWarningShown() const;
    void TableSlotsOnRemoveCardObject(CardObject* card);

    void RefleshTips(QuillFrameWork::Message& message);
    // The tooltip lies whole on the screen, this far clear of its edges (the
    // film's vignette darkens them), wherever its place and however long its text.
    void keepTipOnScreen();
    static constexpr float kTipMargin = 40.f;
    static constexpr float kTipGap = 8.f;

    void PlayEndGameVedio(int value);
    void OnMovieFinished(QuillHost::VideoPlayer* player);

    // Typing speeds, seconds per step.
    static constexpr float BlackMaskTextStep = 0.2f;
    static constexpr float BlackMaskTitleStep = 0.5f;
    static constexpr float TalkingStep = 0.1f;

    // --- the window -----------------------------------------------------------------
    QuillFrameWork::EnumUIType GetUIType() const override { return QuillFrameWork::EnumUIType::FightUI; }
    bool needStatusObject() const override { return true; }
    void SetUI(const QuillFrameWork::ValueList& params) override;
    void OnStart() override;
    void OnPlayOpenUIAudio() override;
    // The cancel key pauses the battle in its menu; it never closes the battle.
    void NoBtnEvent() override { OpenSystemMenu(); }
    // Keys and the game pad play the table (and answer the mask and the
    // dialogue) before the window's own buttons take them.
    void CheckBtn(QuillFrameWork::EnumCtrlerType key) override;
    // The table played by keys and clicks (none before the battle starts).
    TableFocus* tableFocus() const { return tableFocus_.get(); }
    // Nothing on the table moves: it is at rest (TableRest) and the room
    // rows are in place.
    bool isTableQuiet() const;
    // The running battle's replay so far (none outside a battle).
    BattleRecorder* recorder() const { return recorder_.get(); }
    void OpenSystemMenu();
    void OnRelease() override;
    void destroyAction() override;

protected:
    void awake() override;
    void update(float dt) override;
    // Tilts the table view by the lock (only while the battle runs).
    void rotatePanel() override;
    QuillHost::SceneObject* turnAnchor(SlotName slotName) const override;

private:
    // Set-up of the window.
    void findParts();
    void plugInPresentation();
    void hookButtons();
    void createSoundHolders();
    void buildTestStage();
    // The battle's per-frame work after the window's state machine.
    void updateBattle(float dt);
    // Clicks that were no drag lift and place cards (FightUIInput.cpp).
    void watchClicks();
    void tearDownBattle();

    // States.
    void registerStates();
    void enterDeal();
    void enterDealBoss();
    void enterTimedPushOn(float seconds);
    void updateTimedPushOn(float dt);
    void enterDealDefaultFace();
    void DealEmptyFace();
    void enterDealDefaultHeart();
    void enterDealDefaultHands();
    void enterResetDestState();
    void enterDealEyeOrMouth();
    void enterInitBoss();
    void TableOnAutoActOver();

    // Presentation of a desk event.
    void playDeskSound(const std::string& name, bool loop);
    void changeHpEffect(int value);
    void showAutoSaveBar();
    // The victory screen: the summary, then the next night or the start screen.
    void showVictory();

    // Messages.
    QuillHost::Routine blackMaskTextRoutine(int textStrId, int titleStrId);
    QuillHost::Routine blackMaskInRoutine(int frame);
    QuillHost::Routine blackMaskOutRoutine(int frame);
    void setBlackMaskAlpha(float picture, float text);
    void startTalkingTyping(QuillHost::Text* target, const std::string& line);
    void stopTalkingTyping();
    bool typesByWord() const;
    void playVoice(int headID);
    std::string speakerName(int headID) const;
    void setWarningTexts(const std::string& first, const std::string& second);
    void tuckWarningAway();
    void stopVideos();

    std::unique_ptr<CardAim> arrowAim_;
    std::unique_ptr<TableFocus> tableFocus_;
    std::unique_ptr<BattleRecorder> recorder_;
    bool pressBecameDrag_ = false;
    QuillHost::Vector2 lastMouse_;
    QuillHost::SoundSource* warningSound_ = nullptr;
    bool blackMaskWaiting_ = false;
    bool messagesHooked_ = false;
    bool battleTornDown_ = false;
    bool flowRunning_ = false;
    bool tableSubscribed_ = false;
    QuillHost::RoutineId blackMaskRoutine_ = 0;
    QuillFrameWork::NightSummary nightSummary_;
    // The card whose tooltip shows, if any.
    const CardObject* tipCard_ = nullptr;
    QuillHost::Vector2 warningHome_;
    bool warningHomeKnown_ = false;
};
