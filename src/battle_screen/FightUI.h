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
// A FightUI made without a window (the table tests) serves the table as
// before: slot topology, places, locks and hooks, no views and no flow.
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "core/MultiplyObjectByBool.h"
#include "host/RoutineRunner.h"
#include "ui/BaseUI.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace QuillFrameWork {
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
class GameStart;
class MainCardProto;
class QueueActionObject;
class TableSlots;

class FightUI : public QuillFrameWork::BaseUI {
public:
    using SlotName = QuillFrameWork::SlotName;
    using SlotList = std::vector<SlotName>;

    FightUI();
    ~FightUI() override;
    FightUI(const FightUI&) = delete;
    FightUI& operator=(const FightUI&) = delete;

    static FightUI* Instance;
    // Raised as a battle screen that ran its level closes (its result is final).
    static QuillFrameWork::Event<FightUI*>& battleScreenClosed();

    // --- the slot topology (fixed for the whole program) ---------------------
    // Rows of places; rows with several places are re-centred.
    static const std::vector<SlotList>& TableSlotNames();
    // What an area, splash or piercing attack aimed at a place reaches, in
    // order. A place that is not a key reaches nothing beyond itself.
    static const std::map<SlotName, SlotList>& slotNamesByAoe();
    static const std::map<SlotName, SlotList>& slotNamesBySplash();
    static const std::map<SlotName, SlotList>& slotNamesByPuncture();
    // Waiting place to front place, and back.
    static const std::map<SlotName, SlotName>& slotNameByNext();
    static const std::map<SlotName, SlotName>& slotNameByPre();
    // The "field" of skill targets.
    static const SlotList& FieldSlotName();
    static const std::set<SlotName>& PlayerSlotNames();

    static constexpr int default_handL_cardID = 21;
    static constexpr int default_handR_cardID = 22;
    static constexpr int default_eyeL_cardID = 5001;
    static constexpr int default_eyeR_cardID = 5001;
    static constexpr int default_mouth_cardID = 6001;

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
    static constexpr int BlackMaskFadeFrames = 90;

    // --- the battle ----------------------------------------------------------
    int nowLevelID = 0;
    // The test set-up of level 0 (an empty table): the heart, eye and mouth
    // cards and room cards ("101|201|301") to put on it; 0 or "" for none.
    int testEyes = 0;
    int testMouth = 0;
    int testHeart = 0;
    std::string _testCards;
    std::unique_ptr<TableSlots> tableSlots;
    std::unique_ptr<DealCardObject> dealCardObject;
    std::map<SlotName, std::unique_ptr<CardSlotObject>> slotObjects;
    // Where each slot's card is shown (the window's anchors).
    std::map<SlotName, QuillHost::SceneObject*> cardTrans;
    const QuillFrameWork::DeskData* deskData_now = nullptr;
    BattleResult battleResult = BattleResult::None;
    bool isStart = false;
    bool isWin = false;
    bool needSave = false;
    bool needCheckSlotObjectPosition = false;
    float currentDelay = 0.f;
    float delay = 0.f;
    // The ending a skill chose (0: none).
    int endGameCardSkillValue = 0;
    // The card record the warning banner is about (0: any card).
    int warningTargetCardID = 0;
    // The panel-rotation lock: the table view tilts back while it is open.
    MultiplyObjectByBool isRotateBooObject{true, UnitCalculate::And};
    QuillHost::SceneObject* tableBackObject = nullptr;
    QuillHost::SceneObject* sfxSoundObject = nullptr;
    QuillHost::SceneObject* loopSoundObject = nullptr;
    GameStart* gameStart = nullptr;

    // --- view parts (none without a window) ------------------------------------
    // Where slot overlays and damage texts go, the tilting main part, and
    // the back anchors of hands, eyes, mouth and boss.
    QuillHost::SceneObject* cardOverlayLayer = nullptr;
    QuillHost::SceneObject* effectLayer = nullptr;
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
    bool isInTalking = false;
    QuillFrameWork::Event<> onTalkEndEvent;

    // The drag aim. The screen's aiming arrow replaces the plain one.
    CardAim* aimProto();
    void setAimProto(CardAim* aim);

    // --- what the screen plugs in ---------------------------------------------
    // Asks the dealer for a deal.
    std::function<void()> dealRequest;
    // Card views from the view pool, and back.
    std::function<MainCardProto*(CardObject&)> popMainCardProto;
    std::function<void(MainCardProto*)> pushMainCardProto;
    // Projectile and damage-text objects from their pools, under a parent.
    std::function<QuillHost::SceneObject*(QuillHost::SceneObject* parent)> popBulletObject;
    std::function<void(QuillHost::SceneObject*)> pushBulletObject;
    std::function<QuillHost::SceneObject*(QuillHost::SceneObject* parent)> popHurtText;
    std::function<void(QuillHost::SceneObject*)> pushHurtText;
    std::function<void(QuillFrameWork::EnumSoundType)> soundPlayer;
    // Opens the card-choice popup; the popup stops `work` when it closes.
    std::function<void(CardObject* source, std::vector<QuillFrameWork::CardData*> cards, QueueActionObject* work,
                       CardObject* target)>
        openCardChoice;
    // An NPC card's talk (its record's dialogue, shown by its view).
    std::function<void(int talkingEventID, MainCardProto* view)> npcTalkingEvent;
    // A row of the screen-effect table.
    std::function<void(int rowId)> addPostObject;
    std::function<void()> refleshDebugText;
    // When set, PushMainOrder only calls it (checks of callers without a
    // level). Without it, PushMainOrder walks the level once the window runs.
    std::function<void()> pushMainOrderHook;

    // --- states ----------------------------------------------------------------
    int state() const;
    void setState(int state);
    bool isInDealState() const;
    bool isInDealBossState() const;
    bool isInNormalDealState() const;

    // --- set-up ------------------------------------------------------------------
    // Makes the table, gives it this screen and starts it.
    TableSlots& startTable();
    // One place per slot (every slot but none), on the given anchors where
    // there are any, linked to their reach and neighbours, then init.
    void buildSlotObjects(const std::map<SlotName, QuillHost::SceneObject*>& anchors = {});
    CardSlotObject* getSlotObject(SlotName slotName) const;
    // Stops the dealer and the table and frees the battle (the table first:
    // its cards point at the places).
    void endBattle();

    // --- the flow ------------------------------------------------------------------
    // Level 0 is the test set-up; any other level loads its desk events.
    void BuildStage(int levelID);
    void startState();
    void stopState();
    void startCards();
    void stopCards();
    // Moves on to the next desk event (none: the battle is won).
    void PushMainOrder();
    // Enters the state of the current desk event and shows its presentation.
    void enterDeskEvent();
    void triggerPushOverEffect();
    // "" and "0" change nothing, "-1" removes the background.
    void changeTableBack(const std::string& name);
    void playBackGroundMusic();
    // A fresh card of the record on the table (an eye fills both eyes, a
    // mouth goes to the mouth); none for id 0 or a missing record.
    CardObject* DealCard(int cardID, SlotName slotName);
    void clearCardPool();
    void saveBattleProgress(bool isClear);
    // True when a snapshot of this level was resumed.
    bool resumeBattleProgress();

    // --- asked by the table and the cards -------------------------------------
    // Sets the result unless one is set already.
    void setBattleResult(BattleResult result);
    // While the battle runs, is not won and deals: asks the dealer for a deal.
    void Check_AfterCardMoveOrDestory();
    void setIsRotatePanelObj(const std::string& key, bool value, bool force = false);
    void removeIsRotatePanelObjKey(const std::string& key);
    // Tilts the table view by the lock (only while the battle runs).
    void rotatePanel();
    // Gives a place a small random tilt and sets the angle of its card.
    void RandomTurnAngle(SlotName slotName);
    void HitTheTable();
    void ViewShake(float rate);
    void resetSlotObjectPosition();
    void playSound(QuillFrameWork::EnumSoundType sound);
    // The sounds asked for so far (what a test or the headless runner reads).
    const std::vector<QuillFrameWork::EnumSoundType>& playedSounds() const { return playedSounds_; }
    // The heart card's view, or none.
    MainCardProto* playerCard() const;

    // --- the end -------------------------------------------------------------------
    void GameWin();
    void GameOver();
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
    void OnRelease() override;
    void destroyAction() override;

protected:
    void awake() override;
    void update(float dt) override;

private:
    // Set-up of the window.
    void findParts();
    void plugInPresentation();
    void hookButtons();
    void createSoundHolders();
    void buildTestStage();
    // The battle's per-frame work after the window's state machine.
    void updateBattle(float dt);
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
    void stopVideos();

    std::unique_ptr<CardAim> ownAim_;
    std::unique_ptr<CardAim> arrowAim_;
    CardAim* aim_ = nullptr;
    std::vector<QuillFrameWork::EnumSoundType> playedSounds_;
    QuillHost::SoundSource* warningSound_ = nullptr;
    bool blackMaskWaiting_ = false;
    bool messagesHooked_ = false;
    bool battleTornDown_ = false;
    bool flowRunning_ = false;
    bool tableSubscribed_ = false;
    QuillHost::RoutineId blackMaskRoutine_ = 0;
};
