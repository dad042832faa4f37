// FightUI: the slot topology, the window's set-up and teardown, and the
// level's flow through its desk events.
#include "battle_screen/FightUI.h"
#include "battle_screen/BattlePictures.h"
#include "battle_screen/BattleViewPools.h"
#include "battle_screen/BattleRecorder.h"
#include "battle/TableRest.h"

#include "core/RandomSync.h"
#include "presentation/GameSettings.h"

#include "battle/CardAim.h"
#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/DealCardObject.h"
#include "battle/QueueActionObject.h"
#include "battle/SlotTopology.h"
#include "battle/TableSlots.h"
#include "battle_screen/FightAim.h"
#include "battle_screen/FightSnapshotTable.h"
#include "battle_screen/TableFocus.h"
#include "battle/MainCardProto.h"
#include "data/BattleSnapshot.h"
#include "data/BossData.h"
#include "data/CardData.h"
#include "data/DataBaseManager.h"
#include "data/DataUtils.h"
#include "data/DeskData.h"
#include "host/Templates.h"
#include "data/MainData.h"
#include "data/TextLib.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "core/Debuger.h"
#include "core/IGameFlow.h"
#include "core/Message.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "host/SceneParts.h"
#include "host/Animation.h"
#include "host/Animator.h"
#include "host/Button.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/SoundSource.h"
#include "host/Text.h"
#include "host/VideoPlayer.h"
#include "presentation/AimProto.h"
#include "presentation/AudioManager.h"
#include "presentation/CacheManager.h"
#include "presentation/ScreenEffects.h"
#include "ui/PopupUI.h"
#include "battle/CardActiveData.h"
#include "battle_screen/PopupUI_ChoiceCard.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <sstream>
#include <string>

using namespace QuillFrameWork;
using QuillHost::SceneObject;
using QuillHost::partAt;

// The window whose battle is current. It is cleared only while it still names the window going
// away, so an old window's late destruction does not erase a newer one.
FightUI* FightUI::Instance = nullptr;

namespace {

// The desk and deal counters over the table are for developers: shown only
// with QUILL_DEBUG_OVERLAY=1, never to a player.
bool showsDebugOverlay() {
    // Read once, at the first call; changing the variable while the game runs has no effect.
    static const bool wanted = [] {
        const char* v = std::getenv("QUILL_DEBUG_OVERLAY");
        return v && std::string(v) == "1";
    }();
    return wanted;
}
constexpr int kAutoSaveTextId = 305;
constexpr int kDefeatTitleId = 301;
constexpr int kDefeatTextId = 302;
constexpr int kDefeatRetryId = 303;
constexpr int kDefeatLeaveId = 304;
constexpr int kVictoryTitleId = 310;
constexpr int kVictoryNextId = 314;
constexpr int kVictoryLeaveId = 315;
constexpr int kHpEffectNone = 5;
constexpr int kMenuButtonId = 1;
constexpr const char* kFaceAnimation = "face_init_anima";

// The first object of that name below root, depth first.
SceneObject* findByName(const SceneObject& root, const std::string& name) {
    // root itself is not tested. A child's whole subtree is searched before its next sibling, so a
    // match deep below the first child wins over a direct second child.
    for (SceneObject* child : root.children()) {
        if (child->name() == name) return child;
        if (SceneObject* below = findByName(*child, name)) return below;
    }
    return nullptr;
}

// Numbers separated by '|' (the test set-up's room cards); anything else is skipped.
std::vector<int> idsOf(const std::string& text) {
    std::vector<int> ids;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, '|')) {
        try {
            size_t used = 0;
            // stoi stops at the first character that is not a digit, so the length used is
            // compared with the whole part: "12|x|7b|0|5" gives 12 and 5. A part that throws is
            // caught by itself and the rest is still read.
            int id = std::stoi(part, &used);
            if (used == part.size() && id > 0) ids.push_back(id);
        } catch (const std::exception&) {
        }
    }
    return ids;
}
} // namespace

// One event shared by all windows, so a listener can subscribe before any battle window exists.
QuillFrameWork::Event<FightUI*>& FightUI::battleScreenClosed() {
    static QuillFrameWork::Event<FightUI*> closed;
    return closed;
}

FightUI::FightUI() {
    // The machine exists from the start, in state Deal, as the table expects.
    statusObject();
}

// Covers a window destroyed without being released; if the teardown already ran, its guard makes
// this call do nothing.
FightUI::~FightUI() {
    tearDownBattle();
    if (Instance == this) Instance = nullptr;
}

// --- desk events to states ---------------------------------------------------

const std::map<std::string, int, std::less<>>& FightUI::StatesByEventType() {
    // std::less<> lets stateByEventType look up a string_view without building a string. The keys
    // must match the desk data letter for letter, because a name not found here is played as Deal.
    static const std::map<std::string, int, std::less<>> table{
        {"Deal", FightUIState::Deal},
        {"BlackMaskText", FightUIState::BlackMaskText},
        {"BlackMaskHide", FightUIState::BlackMaskHide},
        {"BlackMaskShow", FightUIState::BlackMaskShow},
        {"Talk", FightUIState::Talk},
        {"WarningText", FightUIState::WarningText},
        {"TableType", FightUIState::TableType},
        {"EndGameVedio", FightUIState::EndGameVedio},
        {"DealEyeOrMouth", FightUIState::DealEyeOrMouth},
        {"ResetDestState", FightUIState::ResetDestState},
        {"InitBoss", FightUIState::InitBoss},
        {"DealBoss", FightUIState::DealBoss},
        {"DealDefaultFace", FightUIState::DealDefaultFace},
        {"DealDefaultHeart", FightUIState::DealDefaultHeart},
        {"DealDefaultHands", FightUIState::DealDefaultHands},
    };
    return table;
}

int FightUI::stateByEventType(std::string_view eventType) {
    auto it = StatesByEventType().find(eventType);
    return it == StatesByEventType().end() ? FightUIState::Deal : it->second;
}

std::string FightUI::stateName(int state) {
    // Searches the table backwards, from value to name. GameFinish is named by hand because no
    // desk event leads to it, and an unknown number comes back as digits.
    for (auto& [name, value] : StatesByEventType())
        if (value == state) return name;
    if (state == FightUIState::GameFinish) return "GameFinish";
    return std::to_string(state);
}

// --- aim and states --------------------------------------------------------------

int FightUI::state() const { return const_cast<FightUI*>(this)->baseState(); }

void FightUI::setState(int value) { setBaseState(value); }


// --- set-up ------------------------------------------------------------------------

TableSlots& FightUI::startTable() {
    // Set before the base builds the table, so code that runs during the building already finds
    // this window.
    Instance = this;
    return BattleScreen::startTable();
}

void FightUI::endBattle() {
    // The listeners come off while the table still exists. In a full teardown stopState has
    // removed them and cleared the flag; this covers endBattle being called by itself.
    if (tableSlots && tableSubscribed_) {
        tableSlots->onCardObjectAutoActOverAction.remove(this, &FightUI::TableOnAutoActOver);
        tableSlots->onRemoveCardObject.remove(this, &FightUI::TableSlotsOnRemoveCardObject);
        tableSubscribed_ = false;
    }
    BattleScreen::endBattle();
}

// --- the window -------------------------------------------------------------------

void FightUI::awake() {
    BaseUI::awake();
    MessageCenter& center = MessageCenter::Instance();
    center.AddListener(MessageType::ShowTipText, MessageEvent(this, &FightUI::RefleshTips));
    center.AddListener(MessageType::QuitFight, MessageEvent(this, &FightUI::QuitFightByMsg));
    // Remembers that the two listeners are in place, so the teardown takes them off once and never
    // for a window that was not awakened.
    messagesHooked_ = true;
}

void FightUI::SetUI(const ValueList& params) {
    // Parameters go by position: the level, then the test table's eyes, mouth, heart and room
    // cards. The last four are read only when all are present, otherwise those fields keep their
    // values. No parameters at all means level 0, the test table.
    nowLevelID = params.empty() ? 0 : params[0].toInt();
    if (params.size() >= 5) {
        testEyes = params[1].toInt();
        testMouth = params[2].toInt();
        testHeart = params[3].toInt();
        _testCards = params[4].toText();
    }
    BaseUI::SetUI(params);
}

void FightUI::OnPlayOpenUIAudio() {
    AudioManager::Instance().Stop();
    BaseUI::OnPlayOpenUIAudio();
}

void FightUI::OnStart() {
    Instance = this;
    // From here on the battle's draws follow from its seed and the moves.
    battleSeed = RandomSync::beginBattle();
    // Opens the battle for update, the menu and the popup answers, which do nothing while this
    // flag is set, and lets the next teardown run.
    battleTornDown_ = false;
    CacheManager::Instance();
    if (SceneObject* controller = host().find("GameStart")) gameStart = controller->getComponent<IGameFlow>();
    if (!gameStart) gameStart = IGameFlow::Running;
    findParts();
    createSoundHolders();
    if (autoSaveText) autoSaveText->setText(TextLib::Instance().GetString(kAutoSaveTextId));
    // The hooks for card views, sounds and hurt marks are filled before startTable and before any
    // card is dealt, because a card that comes earlier would find no view.
    plugInPresentation();

    isRotateBooObject = MultiplyObjectByBool(true, UnitCalculate::And);
    setIsRotatePanelObj("base", true, true);
    startTable();
    hookButtons();
    // Every picture is drawn while the opening screen shows, not on first use.
    BattlePictures::prepare(host());
    BattleViewPools::warmAll();
    // The windows a battle opens are read now, not in the frame they open
    // (the card choice's and the question box's frames are built now).
    UIManager::Instance().PreloadUI({EnumUIType::PopupUI_ChoiceCard, EnumUIType::PopupUI, EnumUIType::SystemUI});
    BuildStage(nowLevelID);
    // updateBattle looks for a win or a loss only while this is set. GameWin and GameOver clear
    // it, so an ending is shown once although battleResult keeps its value.
    isStart = true;
    isWin = false;

    BaseUI::OnStart();
    startState();
    startCards();
    UIReady = true;
    // PushMainOrder returns at once while this is false, so it has to be set before the level
    // takes its first step below.
    flowRunning_ = true;
    // The battle runs at the chosen game speed and text size.
    GameSettings::restoreTime();
    GameSettings::applyTextSize();

    if (nowLevelID == 0) {
        buildTestStage();
        return;
    }
    // Resuming comes first because the recorder must be told whether the battle began from a
    // snapshot. A new battle takes its first desk event only after the recorder exists, so the
    // recorder is there from that event on.
    bool resumed = resumeBattleProgress();
    if (tableSlots) recorder_ = std::make_unique<BattleRecorder>(*tableSlots, nowLevelID, battleSeed, resumed);
    if (!resumed) PushMainOrder();
}

// Paths are relative to the window's root and must match the object names in its template. The
// lookups come before the hooks, slots and buttons that use them.
void FightUI::findParts() {
    const SceneObject& root = owner();
    mainPart = root.find("mainPart");
    tableLayout = root.find("mainPart/table");
    cardOverlayLayer = root.find("mainPart/overlay");
    effectLayer = root.find("mainPart/effects");
    faceAnimation = partAt<QuillHost::Animation>(root, "mainPart/face");
    hitTableBtn = partAt<QuillHost::Button>(root, "mainPart/hitTableBtn");
    // The places sit in row holders below "slots", by slot name.
    if (SceneObject* places = root.find("mainPart/slots"))
        for (auto& entry : enumEntries<SlotName>()) {
            if (entry.value == SlotName::none) continue;
            // A slot without an object of its name gets no entry in cardTrans, the map from which
            // startCards builds the slots.
            if (SceneObject* anchor = findByName(*places, std::string(entry.name))) cardTrans[entry.value] = anchor;
        }
    // Listed by hand because the names do not all follow the slots: the back for handL_empty is
    // called handL_back.
    const std::pair<SlotName, const char*> backs[] = {
        {SlotName::handL_empty, "handL_back"}, {SlotName::handR_empty, "handR_back"}, {SlotName::eyeL, "eyeL_back"},
        {SlotName::eyeR, "eyeR_back"},         {SlotName::mouth, "mouth_back"},       {SlotName::boss, "boss_back"}};
    for (auto& [slot, name] : backs)
        if (SceneObject* back = root.find(std::string("mainPart/backs/") + name)) slotBackAnchors[slot] = back;

    autoSaveBar = root.find("autoSaveBar");
    autoSaveText = partAt<QuillHost::Text>(root, "autoSaveBar/autoSaveText");
    debugText = partAt<QuillHost::Text>(root, "debugText");
    menuBtn = partAt<QuillHost::Button>(root, "menuBtn");
    testBtn = partAt<QuillHost::Button>(root, "testBtn");

    blackMask = root.find("blackMask");
    blackMaskButton = partAt<QuillHost::Button>(root, "blackMask");
    blackMaskPic = partAt<QuillHost::Image>(root, "blackMask/blackMaskPic");
    blackMaskText = partAt<QuillHost::Text>(root, "blackMask/blackMaskText");
    blackMaskTitle = partAt<QuillHost::Text>(root, "blackMask/blackMaskTitle");
    emTalking = root.find("emTalking");
    emTalkingText = partAt<QuillHost::Text>(root, "emTalking/emTalkingText");
    emTalkingName = partAt<QuillHost::Text>(root, "emTalking/emTalkingName");
    emTalking_card_back = root.find("emTalking/emTalking_card_back");
    emTalking_card_pic = partAt<QuillHost::Animator>(root, "emTalking/emTalking_card_back/emTalking_card_pic");
    meTalking = root.find("meTalking");
    meTalkingText = partAt<QuillHost::Text>(root, "meTalking/meTalkingText");
    talkingGoOnBtn = partAt<QuillHost::Button>(root, "talkingGoOnBtn");
    warningText = root.find("warningText");
    warningTextTr = root.find("warningText/warningTextTr");
    cardInfoTr = root.find("cardInfoTr");
    endGameVideo4013 = partAt<QuillHost::VideoPlayer>(root, "video4013");
    endGameVideo4014 = partAt<QuillHost::VideoPlayer>(root, "video4014");
    // Dialogue, the black mask's text and the card tooltip grow with the text size.
    for (QuillHost::Text* text : {emTalkingText, emTalkingName, meTalkingText, blackMaskText, blackMaskTitle})
        if (text) text->setReadable(true);
    if (cardInfoTr)
        for (QuillHost::Text* text : cardInfoTr->getComponentsInChildren<QuillHost::Text>(true)) text->setReadable(true);
}

void FightUI::plugInPresentation() {
    popMainCardProto = [](CardObject&) -> MainCardProto* {
        SceneObject* view = CacheManager::Instance().popMainCardProto(nullptr);
        return view ? view->getComponent<MainCardProto>() : nullptr;
    };
    pushMainCardProto = [](MainCardProto* view) {
        if (view) CacheManager::Instance().pushMainCardProto(&view->owner());
    };
    popBulletObject = [](SceneObject* parent) { return CacheManager::Instance().popBulletObject(parent); };
    pushBulletObject = [](SceneObject* object) { CacheManager::Instance().pushBulletObject(object); };
    popHurtText = [](SceneObject* parent) { return CacheManager::Instance().popHurtMark(parent); };
    pushHurtText = [](SceneObject* object) { CacheManager::Instance().pushHurtMark(object); };
    soundPlayer = [this](EnumSoundType sound) { AudioManager::Instance().PlaySoundOnce(sfxSoundObject, sound); };
    // The speaking card's view is stored before InitTalking runs, so the talk can be tied to that
    // card.
    npcTalkingEvent = [this](int talkingEventID, MainCardProto* view) {
        talkingCardProto_now = view;
        InitTalking(talkingEventID, false);
    };
    addPostObject = [](int rowId) { ScreenEffects::current().addPostObject(rowId); };
    refleshDebugText = [this] {
        if (!debugText || !deskData_now || !showsDebugOverlay()) return;
        debugText->setText("desk " + std::to_string(deskData_now->id) + " loop " +
                           std::to_string(DealCardObject::currentLoopList.size()) + " enemy " +
                           std::to_string(DealCardObject::currentEnemyList.size()));
    };
    PopupUI_ChoiceCard::ConnectTo(*this);
    if (auto* arrow = owner().getComponentInChildren<AimProto>(true)) {
        // The window owns the aim, while setAimProto receives only a plain pointer. The teardown
        // therefore sets that pointer to null before it destroys the aim. A template without an
        // arrow leaves the aim as it was.
        arrowAim_ = std::make_unique<FightAim>(*arrow);
        setAimProto(arrowAim_.get());
    }
}

void FightUI::hookButtons() {
    if (endGameVideo4013) endGameVideo4013->loopPointReached.add(this, &FightUI::OnMovieFinished);
    if (endGameVideo4014) endGameVideo4014->loopPointReached.add(this, &FightUI::OnMovieFinished);
    if (menuBtn) {
        menuBtn->onClick.add(this, &FightUI::OpenSystemMenu);
        btnDic[kMenuButtonId] = menuBtn;
    }
    if (hitTableBtn) hitTableBtn->onClick.add(this, &FightUI::HitTheTable);
    if (testBtn) testBtn->owner().setActive(false);
}

void FightUI::OpenSystemMenu() {
    // A click can still arrive after the battle was torn down but before the window is gone; the
    // menu would then act on a finished battle.
    if (battleTornDown_) return;
    UIManager::Instance().OpenUI(EnumUIType::SystemUI, {Value::object(this)});
}

// Both holders are children of the window. soundPlayer plays on the first, so they exist before
// the table starts; tearDownBattle destroys them and clears the pointers.
void FightUI::createSoundHolders() {
    sfxSoundObject = host().createObject("sfxSoundObject", gameObject());
    loopSoundObject = host().createObject("loopSoundObject", gameObject());
}

void FightUI::clickTestBtn() { UIManager::Instance().OpenUI(EnumUIType::PopupUI_Debug, {Value::object(this)}); }

void FightUI::update(float dt) {
    BaseUI::update(dt);
    if (!battleTornDown_ && tableSlots) updateBattle(dt);
}

// One frame of the battle: the player's input first, then the table, the result, the dealing and
// last the work that waits for a resting table. A result the table reaches in this frame is
// therefore handled in the same frame.
void FightUI::updateBattle(float dt) {
    // Made in the first frame after the flow began, when the table and the aim it refers to both
    // exist.
    if (!tableFocus_ && flowRunning_) tableFocus_ = std::make_unique<TableFocus>(*tableSlots, aimProto());
    watchClicks();
    if (tableFocus_) tableFocus_->update();
    tableSlots->update(dt);
    if (isStart) {
        if (battleResult == BattleResult::Success)
            GameWin();
        else if (battleResult == BattleResult::Fail)
            GameOver();
    }
    // The result stays set, so this runs in every later frame too, and the teardown calls finish
    // once more. finish therefore has to accept repeated calls.
    if (recorder_ && battleResult != BattleResult::None) recorder_->finish(battleResult);
    if (dealCardObject) dealCardObject->update(dt);
    // Tested again because the ending or the dealing above may have closed the battle, and the
    // table with it.
    if (!tableSlots) return;
    // Moving the slots waits until the table can take a player's action. The flag is cleared
    // before the work, so a request raised during the move is kept for a later frame.
    if (needCheckSlotObjectPosition && tableSlots->canAddPlayerObjectResult()) {
        needCheckSlotObjectPosition = false;
        resetSlotObjectPosition();
    }
    // An autosave asked for by PushMainOrder waits in the same way, so the cards are not saved
    // halfway through their actions. The argument false stores the cards instead of clearing the
    // progress.
    if (needSave && tableSlots->canAddPlayerObjectResult()) {
        needSave = false;
        showAutoSaveBar();
        saveBattleProgress(false);
    }
}

bool FightUI::isTableQuiet() const {
    // A missing table counts as not quiet. Besides the table's own work, a pending slot move and
    // any slot still sliding to its place keep the answer false.
    if (!tableSlots || !TableRest::of(*tableSlots, dealCardObject.get()).atRest()) return false;
    if (needCheckSlotObjectPosition) return false;
    for (auto& [slot, place] : slotObjects)
        if (place->tr && host().tweens().isTweening(place->tr)) return false;
    return true;
}

void FightUI::showAutoSaveBar() {
    if (!autoSaveBar) return;
    autoSaveBar->setActive(true);
    // The window may be destroyed before the delay ends, so the callback holds a weak reference
    // and does nothing if the bar is gone.
    QuillHost::WeakRef<SceneObject> bar = autoSaveBar->weak();
    host().routines().delay(gameObject(), AutoSaveBarSeconds, [bar] {
        if (SceneObject* live = bar.get()) live->setActive(false);
    });
}

void FightUI::Close() { UIManager::Instance().CloseUI(EnumUIType::FightUI); }

void FightUI::OnRelease() {
    // Comes before the base call because the teardown still uses the window's objects. Release and
    // destruction both lead here, and the second one finds the work done.
    tearDownBattle();
    BaseUI::OnRelease();
}

void FightUI::destroyAction() {
    tearDownBattle();
    BaseUI::destroyAction();
}

void FightUI::tearDownBattle() {
    if (battleTornDown_) return;
    // Set before any work, so a listener of battleScreenClosed that closes the window again does
    // not start a second teardown.
    battleTornDown_ = true;
    // The focus and the recorder were built on a reference to the table, so both are dropped
    // before endBattle.
    tableFocus_.reset();
    // A battle left without a result is recorded up to where it was left.
    if (recorder_) recorder_->finish(battleResult);
    recorder_.reset();
    // Told only for a battle that really ran, and while the table and its cards still exist for
    // the listeners to read. A window closed before OnStart finished raises no event.
    if (flowRunning_) battleScreenClosed().invoke(this);
    flowRunning_ = false;
    isStart = false;
    stopState();
    stopCards();
    endBattle();
    stopTalkingTyping();
    stopVideos();
    if (messagesHooked_) {
        MessageCenter& center = MessageCenter::Instance();
        center.RemoveListener(MessageType::ShowTipText, MessageEvent(this, &FightUI::RefleshTips));
        center.RemoveListener(MessageType::QuitFight, MessageEvent(this, &FightUI::QuitFightByMsg));
        messagesHooked_ = false;
    }
    // Everything below needs the window's object or the host. With the object gone, only the
    // battle's own data and the message listeners could be undone.
    if (!gameObject()) return;
    if (warningSound_) warningSound_->stop();
    warningSound_ = nullptr;
    for (SceneObject** holder : {&sfxSoundObject, &loopSoundObject}) {
        if (*holder) (*holder)->destroy();
        *holder = nullptr;
    }
    CacheManager::Instance().stop();
    // The chosen game speed set in OnStart belongs to the battle; left in place it would also
    // speed up the screens after it.
    host().time().setTimeScale(1.f);
    isRotateBooObject = MultiplyObjectByBool(true, UnitCalculate::And);
    if (mainPart) host().tweens().killTarget(mainPart);
    AudioManager::Instance().Stop();
    setAimProto(nullptr);
    arrowAim_.reset();
    if (Instance == this) Instance = nullptr;
}

// --- building the stage -----------------------------------------------------------

void FightUI::BuildStage(int levelID) {
    if (!tableSlots) return;
    // The test set-up has no desk events; its cards come once it runs.
    tableSlots->InitDesks(levelID);
    // The table backgrounds its events change to are read now: read in the
    // frame an event changed it, one cost that frame half a millisecond.
    QuillHost::Templates& templates = host().templates();
    // Desks that name no background, or one without a template, are passed over here.
    for (const auto& [order, desk] : tableSlots->desks)
        if (!desk->tableType.empty() && templates.exists("Prefabs/SceneBack/" + desk->tableType))
            DataUtils::Instance().getTableBackObject(desk->tableType);
}

void FightUI::buildTestStage() {
    // The test table starts without a body; only the cards asked for come.
    if (testHeart > 0) DealCard(testHeart, SlotName::heart);
    // One eye card is enough: DealCard puts an eye record into both eye slots.
    if (testEyes > 0) DealCard(testEyes, SlotName::eyeL);
    if (testMouth > 0) DealCard(testMouth, SlotName::mouth);
    std::vector<int> rooms = idsOf(_testCards);
    // With "12|30" card 12 goes to the first deal slot and 30 to the second; numbers beyond the
    // last slot are dropped. DealCard still sends an eye or a mouth to its own place.
    for (size_t i = 0; i < rooms.size() && i < DealSlotNameList.size(); ++i) DealCard(rooms[i], DealSlotNameList[i]);
}

void FightUI::startState() {
    battleResult = BattleResult::None;
    nightSummary_.reset();
    registerStates();
    // The flag keeps a second call from adding the listener twice, which would run it twice for
    // each removed card.
    if (tableSlots && !tableSubscribed_) {
        tableSlots->onRemoveCardObject.add(this, &FightUI::TableSlotsOnRemoveCardObject);
        tableSubscribed_ = true;
    }
}

void FightUI::stopState() {
    if (tableSlots && tableSubscribed_) {
        // One flag stands for both table listeners, the one from startState and the one from
        // startCards, so they are removed together.
        tableSlots->onRemoveCardObject.remove(this, &FightUI::TableSlotsOnRemoveCardObject);
        tableSlots->onCardObjectAutoActOverAction.remove(this, &FightUI::TableOnAutoActOver);
        tableSubscribed_ = false;
    }
}

void FightUI::startCards() {
    buildSlotObjects(cardTrans);
    for (auto& [name, slot] : slotObjects) slot->cardOverlayTr();
    dealCardObject = BaseObject::create<DealCardObject>();
    dealCardObject->fightUI = this;
    dealCardObject->start();
    dealRequest = [this] {
        // The dealer is tested because stopCards destroys it before it clears this hook.
        if (dealCardObject) dealCardObject->tryDeal();
    };
    if (tableSlots) {
        tableSlots->onCardObjectAutoActOverAction.add(this, &FightUI::TableOnAutoActOver);
        tableSubscribed_ = true;
    }
}

void FightUI::stopCards() {
    if (tableSlots) tableSlots->onCardObjectAutoActOverAction.remove(this, &FightUI::TableOnAutoActOver);
    if (dealCardObject) {
        dealCardObject->stop();
        dealCardObject.reset();
    }
    dealRequest = nullptr;
    cardTrans.clear();
}

// Only marks the need. The slots move in updateBattle once the table can take a player's action,
// not while the card that has just acted is still being worked on.
void FightUI::TableOnAutoActOver() { needCheckSlotObjectPosition = true; }

// --- the states ------------------------------------------------------------------------

void FightUI::registerStates() {
    using F = FightUIState;
    // Enter actions start a state. Short ones such as ResetDestState end in PushMainOrder
    // themselves; InitBoss and DealDefaultFace wait on a timer run by their per-frame action;
    // DealEyeOrMouth moves on when its queued work ends. A state that does none of this needs some
    // other caller of PushMainOrder, or the level stands still.
    auto& enter = statusActions();
    enter[F::Deal] = [this] { enterDeal(); };
    enter[F::BlackMaskText] = [this] {
        BlackMaskText(deskData_now ? deskData_now->eventValue : 0, deskData_now ? deskData_now->eventValue2 : 0);
    };
    enter[F::BlackMaskHide] = [this] { BlackMaskIn(BlackMaskFadeFrames); };
    enter[F::BlackMaskShow] = [this] { BlackMaskOut(BlackMaskFadeFrames); };
    enter[F::Talk] = [this] { InitTalking(deskData_now ? deskData_now->eventValue : 0, true); };
    enter[F::WarningText] = [this] {
        // Without a desk event there is no text to show and nothing that would end the state, so
        // the level moves on.
        if (!deskData_now) return PushMainOrder();
        WarningTextShow(deskData_now->eventValue, deskData_now->eventValue2, deskData_now->eventValue3);
    };
    // enterDeskEvent has already run the event's presentation, background included, so only the
    // step to the next event is left.
    enter[F::TableType] = [this] { PushMainOrder(); };
    enter[F::EndGameVedio] = [this] { PlayEndGameVedio(endGameCardSkillValue); };
    enter[F::DealEyeOrMouth] = [this] { enterDealEyeOrMouth(); };
    enter[F::ResetDestState] = [this] { enterResetDestState(); };
    enter[F::InitBoss] = [this] { enterInitBoss(); };
    enter[F::DealBoss] = [this] { enterDealBoss(); };
    enter[F::DealDefaultFace] = [this] { enterDealDefaultFace(); };
    enter[F::DealDefaultHeart] = [this] { enterDealDefaultHeart(); };
    enter[F::DealDefaultHands] = [this] { enterDealDefaultHands(); };
    auto& perFrame = updateActions();
    perFrame[F::InitBoss] = [this](float dt) { updateTimedPushOn(dt); };
    perFrame[F::DealDefaultFace] = [this](float dt) { updateTimedPushOn(dt); };
    perFrame[F::DealEyeOrMouth] = [](float) {};
}

void FightUI::enterDeal() {
    if (dealCardObject) {
        // PushMainOrder emptied the pool when it left the event before, so it is filled for this
        // event before the first deal.
        dealCardObject->refreshCardPool();
        dealCardObject->tryDeal();
    }
}

// Deals from the pool like any other deal; the boss card itself is placed by InitBoss.
void FightUI::enterDealBoss() { enterDeal(); }

void FightUI::enterTimedPushOn(float seconds) {
    currentDelay = 0.f;
    delay = seconds;
}

void FightUI::updateTimedPushOn(float dt) {
    currentDelay += dt;
    // The time must go past the delay, not just reach it. With a delay of 1.5 and frames of 0.5,
    // the third frame still waits and the fourth moves on. With a delay of 0 the first frame
    // longer than 0 moves on, so a timed state never ends inside its own enter action.
    if (currentDelay <= delay) return;
    currentDelay = 0.f;
    PushMainOrder();
}

void FightUI::enterDealDefaultFace() {
    DealEmptyFace();
    changeHpEffect(1);
    // An eventValue3 of 0 plays the face animation and holds the level for its length; any other
    // value moves on in the next frame. The wait is kept even if the window has no animation part.
    bool animate = deskData_now && deskData_now->eventValue3 == 0;
    if (animate && faceAnimation) faceAnimation->play(kFaceAnimation);
    enterTimedPushOn(animate ? FaceAnimationSeconds : 0.f);
}

void FightUI::DealEmptyFace() {
    int eyeId = 0;
    int mouthId = 0;
    if (deskData_now) {
        // The two values may name the eye and the mouth in either order, because the record's type
        // decides which is which. A value of 0, an unknown card or another type is ignored; of two
        // eyes the later one counts.
        for (int id : {deskData_now->eventValue, deskData_now->eventValue2}) {
            const CardData* record = id == 0 ? nullptr : MainData::Instance().findCardData(id);
            if (!record) continue;
            if (record->cardType == CardType::Eye) eyeId = id;
            if (record->cardType == CardType::Mouth) mouthId = id;
        }
    }
    // An eye the event names is dealt in any case. Without one the default eye comes only if the
    // left eye slot is empty or its card is over, so a living eye stays. The mouth follows the
    // same rule.
    if (eyeId != 0) {
        DealCard(eyeId, SlotName::eyeL);
    } else if (CardObject* eye = tableSlots ? tableSlots->getCardObject(SlotName::eyeL) : nullptr; !eye || eye->isOver) {
        DealCard(SlotTopology::default_eyeL_cardID, SlotName::eyeL);
    }
    if (mouthId != 0) {
        DealCard(mouthId, SlotName::mouth);
    } else if (CardObject* mouth = tableSlots ? tableSlots->getCardObject(SlotName::mouth) : nullptr;
               !mouth || mouth->isOver) {
        DealCard(SlotTopology::default_mouth_cardID, SlotName::mouth);
    }
}

void FightUI::enterDealDefaultHeart() {
    CardObject* heart = DealCard(deskData_now ? deskData_now->eventValue : 0, SlotName::heart);
    // The effect follows the points of the heart just dealt. If the event names no known card,
    // DealCard returns null and the effect gets 0.
    changeHpEffect(heart && heart->activeData ? heart->activeData->cardPoint() : 0);
    playBackGroundMusic();
    PushMainOrder();
}

void FightUI::enterDealDefaultHands() {
    DealCard(SlotTopology::default_handL_cardID, SlotName::handL_empty);
    DealCard(SlotTopology::default_handR_cardID, SlotName::handR_empty);
    PushMainOrder();
}

void FightUI::enterResetDestState() {
    if (tableSlots) {
        // Only cards held in the hands are removed. The default eyes and mouth are then dealt
        // without asking what lies there, unlike in DealEmptyFace.
        for (SlotName hand : {SlotName::handL, SlotName::handR})
            if (CardObject* held = tableSlots->getCardObject(hand))
                tableSlots->removeCardObject(held, true, CardDeathType::Normal);
    }
    DealCard(SlotTopology::default_eyeL_cardID, SlotName::eyeL);
    DealCard(SlotTopology::default_mouth_cardID, SlotName::mouth);
    if (CardObject* heart = tableSlots ? tableSlots->getCardObject(SlotName::heart) : nullptr;
        heart && heart->cardData && heart->activeData) {
        // The heart card stays on the table but gets its record's starting points, maximum, life
        // and defence back, so damage and gains are both undone. The display has to be refreshed
        // by hand after init.
        const CardData& record = *heart->cardData;
        heart->activeData->init(record.getCurrentPoint(0), record.getCurrentMaxPoint(0), record.getCurrentLife(0),
                                record.getCurrentDef(0));
        heart->refreshDisplay();
    }
    PushMainOrder();
}

void FightUI::enterDealEyeOrMouth() {
    const CardData* record = deskData_now ? MainData::Instance().findCardData(deskData_now->eventValue) : nullptr;
    if (!record || !tableSlots) return PushMainOrder();
    // The first living card of the offered type, which the choice shows as its source. It stays
    // null when the table has none, and the choice is opened all the same.
    CardObject* source = nullptr;
    for (CardObject* card : tableSlots->cardObjectList)
        if (!card->isOver && card->cardType() == record->cardType) {
            source = card;
            break;
        }
    auto made = DataUtils::Instance().getActivator<QueueActionObject>("QueueActionObject");
    // The arena takes ownership, so the raw pointer can be kept in the handlers below after this
    // method has returned.
    QueueActionObject* work = tableSlots->arena().adopt(std::move(made));
    if (!work) {
        Debuger::LogError("DealEyeOrMouth: no QueueActionObject; the choice is skipped");
        return PushMainOrder();
    }
    work->init();
    CardData* offer = tableSlots->copyCardData(*record);
    // Both handlers are added before the work is queued, since the queue might start it at once.
    // If no card choice is connected, the work is stopped so that it does not hold up the queue.
    work->onStartAction.add(this, [this, source, offer, work] {
        if (openCardChoice)
            openCardChoice(source, {offer}, work, nullptr);
        else
            work->stop();
    });
    // The level waits for the work to end, whether the player took the card or not.
    work->onEndAction.add(this, [this] { PushMainOrder(); });
    tableSlots->addQueueActionObject(work);
}

void FightUI::enterInitBoss() {
    // Started first with no wait, so each early return below still moves the level on in the next
    // frame. A boss that does enter lengthens the wait at the end of the method.
    enterTimedPushOn(0.f);
    if (!deskData_now || !tableSlots) return;
    const std::vector<BossData*>* group = MainData::Instance().findBossGroup(deskData_now->eventValue);
    if (!group || group->empty()) return;
    BossData* phase = nullptr;
    // The group holds the boss's phases; eventValue2 picks the one whose stage matches.
    for (BossData* candidate : *group)
        if (candidate && candidate->stage == deskData_now->eventValue2) {
            phase = candidate;
            break;
        }
    if (!phase || !phase->cardData()) {
        Debuger::LogError("InitBoss: boss group " + std::to_string(deskData_now->eventValue) + " has no stage " +
                          std::to_string(deskData_now->eventValue2));
        return;
    }
    // The card receives the whole group along with its own phase, so the other phases can be
    // reached from it.
    ValueList phases;
    for (BossData* member : *group) phases.push_back(Value::object(member));
    ValueMap extras{{"groupDataList", Value(std::move(phases))}};
    tableSlots->addCardObject(SlotName::boss, tableSlots->copyCardData(*phase->cardData()), true,
                              CardBirthType::BossBirth, 0, &extras);
    // Only the length changes; the count began at 0 in enterTimedPushOn above.
    delay = BossEntrySeconds;
}

// --- the flow ----------------------------------------------------------------------------

void FightUI::PushMainOrder() {
    // A hook replaces the whole walk: with one set, neither the desk event nor the pool is touched
    // here.
    if (pushMainOrderHook) {
        pushMainOrderHook();
        return;
    }
    // Without a running window there is no level to walk (the table tests).
    if (!flowRunning_ || battleResult == BattleResult::Fail || !tableSlots) return;
    // Takes the next desk event, then empties the pool so cards of the event before are not dealt
    // into this one. After a loss the walk has already stopped above.
    deskData_now = tableSlots->GetNewDeskEvent();
    clearCardPool();
    if (!deskData_now) {
        // Running out of desk events is how a level is won. Only the result is set here;
        // updateBattle sees it and calls GameWin.
        setBattleResult(BattleResult::Success);
        return;
    }
    if (deskData_now->isAutosave) needSave = true;
    if (debugText) debugText->setText("");
    enterDeskEvent();
}

void FightUI::enterDeskEvent() {
    const DeskData* desk = deskData_now;
    if (!desk) return;
    Debuger::Log("主流程推进！Id：" + std::to_string(desk->id) + "___eventType:" + desk->eventType);
    // The presentation first: an enter action may move on at once, and each
    // event keeps its own background, sounds and screen effect.
    triggerPushOverEffect();
    setState(stateByEventType(desk->eventType));
}

bool FightUI::resumeBattleProgress() {
    BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler();
    if (!handler || !tableSlots) return false;
    // Through this adapter the snapshot puts the saved cards on the table and sets the saved step,
    // without going through PushMainOrder.
    FightSnapshotTable table(*this);
    BattleResume resumed = BattleSnapshot::resume(*handler, nowLevelID, table);
    if (!resumed.resumed) return false;
    deskData_now = resumed.currentDesk;
    // A snapshot that leads to no desk event counts as a won level. The answer is still true, so
    // OnStart does not begin the level anew.
    if (!deskData_now) {
        setBattleResult(BattleResult::Success);
        return true;
    }
    // The saved event is entered again, not the one after it, so the steps PushMainOrder would
    // have prepared are done here. The older background comes before enterDeskEvent, so one the
    // event names itself replaces it.
    if (dealCardObject) dealCardObject->refreshCardPool();
    playBackGroundMusic();
    restoreDeskBefore(*deskData_now);
    enterDeskEvent();
    return true;
}

void FightUI::restoreDeskBefore(const DeskData& resumed) {
    // A resumed night starts at a later event, whose row rarely names the
    // desk: bring back the background and ambience the events before it set.
    const std::vector<DeskData*>* desks = MainData::Instance().findLevelDesks(nowLevelID);
    if (!desks) return;
    std::string back, loop;
    int backOrder = -1, loopOrder = -1;
    for (const DeskData* d : *desks) {
        // Rows may come in any order; the highest orderId below the resumed one wins, for
        // background and sound separately. Resuming at 9 with "A" at 2, "0" at 5, "B" at 7 and "C"
        // at 12 gives "B". Empty and "0" both mean that the row names nothing.
        if (!d || d->orderId >= resumed.orderId) continue;
        auto named = [](const std::string& v) { return !v.empty() && v != "0"; };
        if (named(d->tableType) && d->orderId > backOrder) {
            back = d->tableType;
            backOrder = d->orderId;
        }
        if (named(d->sound_loop) && d->orderId > loopOrder) {
            loop = d->sound_loop;
            loopOrder = d->orderId;
        }
    }
    changeTableBack(back);
    playDeskSound(loop, true);
}

CardObject* FightUI::DealCard(int cardID, SlotName slotName) {
    // A card number of 0 or one without a record deals nothing and returns null, so event values
    // can be passed in unchecked.
    if (cardID == 0 || !tableSlots) return nullptr;
    const CardData* record = MainData::Instance().findCardData(cardID);
    if (!record) return nullptr;
    CardData* copy = tableSlots->copyCardData(*record);
    // The type outranks slotName: a mouth goes to the mouth and an eye to both eyes, whatever slot
    // was asked for. The two eyes share one copied record, and the left one is returned.
    switch (copy->cardType) {
    case CardType::Mouth: return tableSlots->addCardObject(SlotName::mouth, copy, true, CardBirthType::Normal, 0);
    case CardType::Eye: {
        CardObject* left = tableSlots->addCardObject(SlotName::eyeL, copy, true, CardBirthType::Normal, 0);
        tableSlots->addCardObject(SlotName::eyeR, copy, true, CardBirthType::Normal, 0);
        return left;
    }
    default: return tableSlots->addCardObject(slotName, copy, true, CardBirthType::Normal, 0);
    }
}

void FightUI::saveBattleProgress(bool isClear) {
    BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler();
    if (!handler || !tableSlots) return;
    // A clearing save keeps the level and step but stores an empty card list. Without a data
    // handler or a table nothing is written.
    handler->setCacheData(nowLevelID, tableSlots->order_now, isClear ? ValueList{} : tableSlots->getCacheData(),
                          isClear);
}

MainCardProto* FightUI::playerCard() const { return tableSlots ? tableSlots->GetCardProto(SlotName::heart) : nullptr; }

// --- the end ------------------------------------------------------------------------------

void FightUI::GameWin() {
    isStart = false;
    // Clears the saved progress, so a level already won is not taken up again from its last
    // autosave.
    saveBattleProgress(true);
    AudioManager::Instance().PlaySound(EnumSoundType::A_level_completed);
    Debuger::Log("游戏胜利");
    isWin = true;
    ConfigData& config = MainData::Instance().configData;
    // Progress only rises. Winning level 3 with save_level 3 makes it 4; winning level 2 again
    // leaves 4 alone. Levels from 100 up do not count.
    if (nowLevelID >= config.save_level && nowLevelID < 100) {
        config.save_level = nowLevelID + 1;
        MainData::Instance().SaveMainDataIntoSaver();
    }
    changeHpEffect(kHpEffectNone);
    showVictory();
}

void FightUI::showVictory() {
    TextLib& texts = TextLib::Instance();
    std::string title = texts.GetString(kVictoryTitleId);
    if (std::string night = NightSummary::nightName(nowLevelID); !night.empty()) title = night + " · " + title;
    // The heart may be missing or without numbers by now; the summary then shows 0 for both points
    // and maximum.
    CardObject* heart = tableSlots ? tableSlots->getCardObject(SlotName::heart) : nullptr;
    int point = heart && heart->activeData ? heart->activeData->cardPoint() : 0;
    int max = heart && heart->activeData ? heart->activeData->maxPoint : 0;
    int next = nowLevelID + 1;
    bool offersNext = gameStart && NightSummary::hasNextNight(nowLevelID, gameStart->highestLevel());
    std::vector<std::string> labels;
    // The next-night button, when offered, comes first and shifts the leave button to second
    // place. Choice 1 can therefore mean either, which is why the answer is checked together with
    // offersNext.
    if (offersNext) labels.push_back(texts.GetString(kVictoryNextId));
    labels.push_back(texts.GetString(kVictoryLeaveId));
    auto self = weakAs(this);
    PopupUI::Ask(PopupUI::Params(false, title, nightSummary_.victoryText(nowLevelID, point, max), labels),
                 [self, offersNext, next](int choice) {
                     FightUI* fight = self.get();
                     // The answer comes later, when the window may be destroyed or its battle torn
                     // down; the weak reference and the flag cover one case each.
                     if (!fight || fight->battleTornDown_ || !fight->gameStart) return;
                     if (offersNext && choice == 1) {
                         Debuger::Log("胜利弹窗-下一夜" + std::to_string(next));
                         if (BattleProcessDataHandler* handler = DataBaseManager::Instance().processDataHandler())
                             handler->clearProgressData(next);
                         fight->gameStart->tryTransformIntoLevel(next);
                         return;
                     }
                     fight->gameStart->tryTransformGameStates(false);
                 });
}

void FightUI::GameOver() {
    // Stops updateBattle from asking again in the next frame. Saved progress is left alone here,
    // unlike in GameWin, so this level can still be resumed from its last autosave.
    isStart = false;
    AudioManager::Instance().PlaySound(EnumSoundType::A_level_game_over);
    Debuger::Log("游戏失败");
    TextLib& texts = TextLib::Instance();
    auto self = weakAs(this);
    PopupUI::Ask(PopupUI::Params(false, texts.GetString(kDefeatTitleId), texts.GetString(kDefeatTextId),
                                 {texts.GetString(kDefeatRetryId), texts.GetString(kDefeatLeaveId)}),
                 [self](int choice) {
                     FightUI* fight = self.get();
                     if (!fight || fight->battleTornDown_) return;
                     // Choice 1 is retry, the first label; any other answer leaves the battle.
                     if (choice == 1) {
                         Debuger::Log("结束弹窗返回消息-重载关卡" + std::to_string(fight->nowLevelID));
                         if (fight->gameStart) fight->gameStart->tryTransformGameStates(true);
                         return;
                     }
                     fight->QuitFight();
                 });
}

void FightUI::QuitFight() {
    changeHpEffect(kHpEffectNone);
    if (gameStart) gameStart->tryTransformGameStates(false);
}

void FightUI::QuitFightByMsg(Message&) {
    // Cleared before leaving, so a result that arrives while the screen changes does not open a
    // win or loss window.
    isStart = false;
    QuitFight();
}
