/*
 * Runs the start screen as a set of states over a ring of four room sights. Prepare fades the
 * cover, Ready picks the first sight, and after that the screen moves between Stay, where the
 * buttons can show, and RoomRotate, while the room moves. Work that must wait for the room is
 * queued in ChangeRoomEndEvent and run on leaving RoomRotate. The room controller's end event
 * drives that change; without a controller the move ends at once and the queue still runs.
 */
#include "ui/StartUI.h"

#include "data/MainData.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "host/AppServices.h"
#include "host/Button.h"
#include "host/ComponentRegistry.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Templates.h"
#include "host/Text.h"
#include "presentation/AudioManager.h"
#include "presentation/RoomCtrler.h"
#include "core/IGameFlow.h"
#include "ui/PopupUI.h"
#include "ui/UIManager.h"
#include "ui/UIPath.h"

namespace QuillFrameWork {

using QuillHost::SceneObject;
using S = StartUIStatus;

StartUI* StartUI::Instance = nullptr;

namespace {
constexpr int kTextVersion = 23;
constexpr int kTextTitle = 73;
constexpr int kTextHint = 74;

// Replaces the first occurrence only, and leaves the text alone when there is none.
void replaceFirst(std::string& text, const std::string& what, const std::string& with) {
    if (size_t at = text.find(what); at != std::string::npos) text.replace(at, what.size(), with);
}
} // namespace

// The flow on the scene object wins over IGameFlow::Running. The result can be null, and the
// callers here check for it.
IGameFlow* StartUI::gameFlow() {
    QuillHost::Host* host = QuillHost::Host::current();
    SceneObject* object = host ? host->find("GameStart") : nullptr;
    if (IGameFlow* flow = object ? object->getComponent<IGameFlow>() : nullptr) return flow;
    return IGameFlow::Running;
}

StartUI::~StartUI() {
    // Cleared only by the screen it points to, so an old screen destroyed late does not wipe the
    // pointer of a newer one.
    if (Instance == this) Instance = nullptr;
}

// --- set-up ----------------------------------------------------------------------

void StartUI::OnStart() {
    Instance = this;
    _gameStart = StartUI::gameFlow();
    _roomCtrler = _gameStart ? _gameStart->room() : nullptr;
    // The entries must exist before any state runs, because Ready and refreshButtons use
    // currentRoomCellObject.
    buildEntries();
    changeType = 2;
    firstBtnID = 1;
    registerButtons();
    showTexts();
    // Hidden during the fade; refreshButtons shows them once the screen is in Stay.
    if (btns) btns->setActive(false);
    BaseUI::OnStart();
    // The state tables must be filled before setBaseState below, or Prepare would start without
    // its timer and cover.
    registerStates();
    if (_roomCtrler) _roomCtrler->OpenOrCloseRoom(true, SceneId, _roomCtrler->nowStateId());
    setBaseState(S::Prepare);
}

void StartUI::buildEntries() {
    // The list owns the cells, while the ring links and currentRoomCellObject are raw pointers
    // into it. Clearing makes them all dangle until they are set again below.
    roomCellObjectList.clear();
    auto entry = [this](int state, int trPt, int text, int mainSight) {
        auto cell = std::make_unique<RoomCellObject>();
        cell->state = state;
        cell->trPt = trPt;
        cell->textIndex = text;
        cell->mainBtnEventIndex = mainSight;
        roomCellObjectList.push_back(std::move(cell));
        // The raw pointer stays valid as the list grows, because only the unique_ptr moves and not
        // the cell.
        return roomCellObjectList.back().get();
    };
    // The arguments are the entry's own sight, the trPt for the main button's move, the label's
    // text number and the sight the main button moves to. Challenge, for example, rests at 20 and
    // moves to 21.
    RoomCellObject* levels = entry(10, 1, 31, 10);
    RoomCellObject* challenge = entry(20, 1, 95, 21);
    RoomCellObject* settings = entry(30, 1, 3, 31);
    RoomCellObject* quit = entry(40, 0, 4, 41);
    levels->mainBtnEvent = [this] { ChooseStage(); };
    challenge->mainBtnEvent = [this] { ChallengeStage(); };
    settings->mainBtnEvent = [this] { ShowConfig(); };
    // An end event, unlike the other three: the room first moves to sight 41 and the program quits
    // after that.
    quit->mainBtnEndEvent = [this] { QuitGame(); };
    RoomCellObject* ring[] = {levels, challenge, settings, quit};
    for (int i = 0; i < 4; ++i) {
        // Adding 3 is one step back modulo 4 without going negative: for i = 0 the left neighbour
        // is entry 3, quit, and the right one is entry 1.
        ring[i]->leftObject = ring[(i + 3) % 4];
        ring[i]->rightObject = ring[(i + 1) % 4];
    }
    currentRoomCellObject = levels;
}

void StartUI::registerButtons() {
    btns = owner().find("btns");
    const std::pair<int, std::function<void()>> actions[] = {
        {1, [this] { MainBtnEvent(); }}, {2, [this] { TurnRoomLeft(); }}, {3, [this] { TurnRoomRight(); }}};
    for (auto& [id, action] : actions) {
        SceneObject* o = owner().find("btns/pt" + std::to_string(id));
        auto* b = o ? o->getComponent<QuillHost::Button>() : nullptr;
        if (!b) {
            Debuger::LogError("StartView has no button btns/pt" + std::to_string(id));
            continue;
        }
        // These ids are the ones EnterNowBtn switches on and OnRelease unhooks, so the three
        // places must stay in step.
        btnDic[id] = b;
        b->onClick.add(this, action);
    }
    SceneObject* label = owner().find("btns/pt1/name");
    mainBtnText = label ? label->getComponent<QuillHost::Text>() : nullptr;
    SceneObject* level = owner().find("btns/levelName");
    levelName = level ? level->getComponent<QuillHost::Text>() : nullptr;
    SceneObject* cover = owner().find("blackMask");
    blackMaskCanvasGroup = cover ? cover->getComponent<QuillHost::FadeGroup>() : nullptr;
}

void StartUI::showTexts() {
    bool chinese = MainData::Instance().configData.language == LanguageType::CH;
    SceneObject* ch = owner().find("title/ch");
    SceneObject* en = owner().find("title/en");
    // Both titles go off first, so the template's own setting cannot leave two showing.
    if (ch) ch->setActive(false);
    if (en) en->setActive(false);
    if (SceneObject* shown = chinese ? ch : en) shown->setActive(true);
    TextLib& texts = TextLib::Instance();
    std::string version = texts.GetString(kTextVersion);
    replaceFirst(version, "{0}", QuillHost::AppServices::version());
    PopupUI::SetTextAt(owner(), "versText", version);
    PopupUI::SetTextAt(owner(), "title/Text", texts.GetString(kTextTitle));
    PopupUI::SetTextAt(owner(), "Text", texts.GetString(kTextHint));
}

void StartUI::registerStates() {
    statusActions()[S::Prepare] = [this] {
        delay = 1.f;
        currentDelay = 0.f;
        if (blackMaskCanvasGroup) blackMaskCanvasGroup->setAlpha(5.f);
    };
    updateActions()[S::Prepare] = [this](float dt) {
        currentDelay += dt;
        // The alpha falls from 1 to 0 as the time adds up: at 0.25 it is 0.75. Once the time
        // passes delay, Ready follows.
        if (blackMaskCanvasGroup) blackMaskCanvasGroup->setAlpha(delay - currentDelay);
        if (currentDelay > delay) {
            currentDelay = 0.f;
            setBaseState(S::Ready);
        }
    };
    statusActions()[S::Ready] = [this] { enterReady(); };
    statusActions()[S::Stay] = [this] {
        refreshButtons();
        UIReady = true;
    };
    statusActions()[S::RoomRotate] = [this] { enterRoomRotate(); };
    leaveActions()[S::RoomRotate] = [this] { leaveRoomRotate(); };
}

// --- states ----------------------------------------------------------------------

void StartUI::enterReady() {
    // Without a flow, 6 stands in as the highest level. A save at or past the highest level opens
    // the ComeSoonUI window.
    int highest = _gameStart ? _gameStart->highestLevel() : 6;
    if (MainData::Instance().configData.save_level >= highest) UIManager::Instance().OpenUI(EnumUIType::ComeSoonUI);
    int shown = _roomCtrler ? _roomCtrler->nowStateId() : 0;
    // The room already shows a sight, so no move is needed. The entry with that sight becomes
    // current, 30 giving settings for instance, and a sight that no entry has falls back to the
    // first one.
    if (shown != 0) {
        currentRoomCellObject = roomCellObjectList.front().get();
        for (auto& cell : roomCellObjectList)
            if (cell->state == shown) currentRoomCellObject = cell.get();
        AudioManager::Instance().Play(EnumMusicType::StartView);
        setBaseState(S::Stay);
        return;
    }
    // Queued before the move starts, so the music begins when the room has arrived.
    ChangeRoomEndEvent.push_back([] { AudioManager::Instance().Play(EnumMusicType::StartView); });
    ChangeRoom(currentRoomCellObject->state, 0);
}

void StartUI::enterRoomRotate() {
    UIReady = false;
    refreshButtons();
    // The flag keeps the handler from being added twice if this state is entered again before it
    // was left.
    if (_roomCtrler && !roomHooked_) {
        _roomCtrler->onChangeRoomEndAction.add(this, &StartUI::onRoomMoveEnded);
        roomHooked_ = true;
    }
}

void StartUI::leaveRoomRotate() {
    if (_roomCtrler && roomHooked_) _roomCtrler->onChangeRoomEndAction.remove(this, &StartUI::onRoomMoveEnded);
    roomHooked_ = false;
    refreshButtons();
    UIReady = true;
    // Comes last because a queued function may start another move or leave the screen; the handler
    // is unhooked and UIReady set by then.
    runChangeRoomEnd();
}

void StartUI::onRoomMoveEnded() { setBaseState(S::Stay); }

void StartUI::runChangeRoomEnd() {
    // The queue is moved out first, so a function that queues more work adds it for the next move
    // and does not change the list being walked.
    std::vector<std::function<void()>> once = std::move(ChangeRoomEndEvent);
    ChangeRoomEndEvent.clear();
    for (auto& f : once)
        if (f) f();
}

void StartUI::ChangeRoom(int sightId, int trPt) {
    // RoomRotate is entered before ChangeSight so that the end handler is already hooked, even if
    // the controller reports the end straight away.
    setBaseState(S::RoomRotate);
    if (!_roomCtrler) {
        // No room to wait for: the move has ended.
        setBaseState(S::Stay);
        return;
    }
    _roomCtrler->ChangeSight(sightId, trPt);
}

void StartUI::refreshButtons() {
    // Both conditions are needed: the room at rest and this screen in control. The label below is
    // updated even while the buttons are hidden.
    bool shown = baseState() == S::Stay && CtrlerIsActive();
    if (btns) btns->setActive(shown);
    if (mainBtnText && currentRoomCellObject)
        mainBtnText->setText(TextLib::Instance().GetString(currentRoomCellObject->textIndex));
    if (levelName) levelName->setText("");
}

// --- buttons and keys ------------------------------------------------------------

void StartUI::MainBtnEvent() {
    RoomCellObject* cell = currentRoomCellObject;
    if (!cell) return;
    // The entry's end event is queued ahead of the refresh, and both before ChangeRoom, which may
    // run the queue at once when there is no room.
    if (cell->mainBtnEndEvent) ChangeRoomEndEvent.push_back(cell->mainBtnEndEvent);
    ChangeRoomEndEvent.push_back([this] { refreshButtons(); });
    // Runs now, so a window opens while the room is still turning behind it.
    if (cell->mainBtnEvent) cell->mainBtnEvent();
    ChangeRoom(cell->mainBtnEventIndex, cell->trPt);
}

void StartUI::TurnRoomLeft() {
    // The ring is closed, so turning left from the first entry leads to quit, sight 40. The new
    // entry is chosen before the move, which lets the label change right away.
    if (currentRoomCellObject && currentRoomCellObject->leftObject) currentRoomCellObject = currentRoomCellObject->leftObject;
    refreshButtons();
    ChangeRoom(currentRoomCellObject->state, 0);
}

void StartUI::TurnRoomRight() {
    if (currentRoomCellObject && currentRoomCellObject->rightObject)
        currentRoomCellObject = currentRoomCellObject->rightObject;
    refreshButtons();
    ChangeRoom(currentRoomCellObject->state, 0);
}

// The one parameter is a placement, in the position where FrontWindow::SetUI reads it.
void StartUI::ChooseStage() { UIManager::Instance().OpenUI(EnumUIType::ChoiceLevelUI, {static_cast<int>(UI_pt_ShowType::Right)}); }

void StartUI::ChallengeStage() {
    UIManager::Instance().OpenUI(EnumUIType::ChallengePopupUI, {static_cast<int>(UI_pt_ShowType::Right)});
}

void StartUI::ShowConfig() {
    // The settings window comes with its own work; until then the entry only says so.
    std::string path = UIPath::GetUIPath(EnumUIType::ConfigUI);
    // Both the component and the template must exist. If either is absent only a log line results,
    // and MainBtnEvent still moves the room to sight 31.
    if (!QuillHost::ComponentRegistry::instance().has(UIPath::GetUIScript(EnumUIType::ConfigUI)) ||
        !host().templates().exists(path)) {
        Debuger::Log("the settings window is not there yet");
        return;
    }
    UIManager::Instance().OpenUI(EnumUIType::ConfigUI, {static_cast<int>(UI_pt_ShowType::Right)});
}

void StartUI::QuitGame() {
    Debuger::Log("quit from the start screen");
    if (_gameStart)
        _gameStart->quitGame();
    else
        QuillHost::AppServices::instance().requestQuit();
}

void StartUI::selectLevelAction(int level) {
    // The battle is asked for only once the room has reached BattleSight. The level is captured by
    // value, as the call returns long before that.
    ChangeRoomEndEvent.push_back([this, level] {
        if (_gameStart) _gameStart->tryEnterBattle(level, false);
    });
    ChangeRoomEndEvent.push_back([this] { refreshButtons(); });
    ChangeRoom(BattleSight, 1);
}

void StartUI::EnterNowBtn() {
    switch (NowBtnID) {
    case 1: MainBtnEvent(); break;
    case 2: TurnRoomLeft(); break;
    case 3: TurnRoomRight(); break;
    default: Debuger::LogWarning("btnId is Wrong! :" + std::to_string(NowBtnID)); break;
    }
}

void StartUI::CatchBtnBySpcPlan(EnumCtrlerType key) {
    switch (key) {
    case EnumCtrlerType::Yes: MainBtnEvent(); break;
    case EnumCtrlerType::Left: TurnRoomLeft(); break;
    case EnumCtrlerType::Right: TurnRoomRight(); break;
    // These keys are known and do nothing here; only keys not listed cause the warning.
    case EnumCtrlerType::No:
    case EnumCtrlerType::Fire3:
    case EnumCtrlerType::MouseL:
    case EnumCtrlerType::Up:
    case EnumCtrlerType::Down: break;
    default: Debuger::LogWarning("Not Find input btn type: " + enumText(key)); break;
    }
}

void StartUI::RealActiveAction() {
    BaseUI::RealActiveAction();
    // CtrlerIsActive() is part of the test in refreshButtons, so a change of control has to be
    // followed by a refresh.
    refreshButtons();
}

void StartUI::ReActiveEvent() {
    BaseUI::ReActiveEvent();
    // Brings the room back to the entry's own sight, for example from 21 to 20 after the challenge
    // entry was used.
    if (currentRoomCellObject) ChangeRoom(currentRoomCellObject->state, 0);
}

QuillHost::Button* StartUI::button(int id) const {
    auto it = btnDic.find(id);
    if (it == btnDic.end()) it = disBtnDic.find(id);
    return it == disBtnDic.end() || !it->second ? nullptr : dynamic_cast<QuillHost::Button*>(it->second);
}

void StartUI::OnRelease() {
    for (int id = 1; id <= 3; ++id)
        if (QuillHost::Button* b = button(id)) b->onClick.removeAll(this);
    // A release can come in the middle of a move, before leaveRoomRotate has run; the controller
    // would otherwise still call this screen.
    if (_roomCtrler && roomHooked_) _roomCtrler->onChangeRoomEndAction.remove(this, &StartUI::onRoomMoveEnded);
    roomHooked_ = false;
    if (_roomCtrler) {
        // The room is sent back to the current entry's sight before it is closed.
        if (currentRoomCellObject) _roomCtrler->ChangeSight(currentRoomCellObject->state, 0);
        _roomCtrler->OpenOrCloseRoom(false, 0, 0);
    }
    BaseUI::OnRelease();
}

} // namespace QuillFrameWork
