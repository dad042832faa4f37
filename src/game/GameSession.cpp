/*
 * Runs the game on a headless backend, frame by frame. The constructor notes the resource root and
 * data folder, sets its own, clears the singletons and steps the host to the start screen; the
 * destructor, or the constructor's own catch, undoes that through restoreGlobals. Queries look the
 * battle screen up again on each call, and the acting methods press its buttons or move the
 * backend's pointer. Result and level are copied out around each frame, so they outlast the battle
 * screen.
 */
#include "game/GameSession.h"

#include "battle/CardObject.h"
#include "battle/CardSlotObject.h"
#include "battle/DealCardObject.h"
#include "battle/TableRest.h"
#include "battle/TableSlots.h"
#include "battle_screen/BattleViewPools.h"
#include "battle_screen/FightUI.h"
#include "game/GameClassRegistration.h"
#include "battle/MainCardProto.h"
#include "data/DataBaseManager.h"
#include "data/MainData.h"
#include "data/ParmLib.h"
#include "data/SaveHandle.h"
#include "data/TextLib.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "game/GameScenes.h"
#include "game/GameStart.h"
#include "game/GameStartServices.h"
#include "platform/ChannelManager.h"
#include "game/IStartScreen.h"
#include "core/MessageCenter.h"
#include "core/RandomSync.h"
#include "host/Button.h"
#include "host/DataFolder.h"
#include "host/Host.h"
#include "host/KeyValueStore.h"
#include "host/Resources.h"
#include "host/SceneObject.h"
#include "host/null/NullBackend.h"
#include "presentation/AudioManager.h"
#include "presentation/CacheManager.h"
#include "presentation/EfxTools.h"
#include "ui/PopupUI.h"
#include "battle_screen/PopupUI_ChoiceCard.h"
#include "ui/UIManager.h"

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace QuillFrameWork;
namespace fs = std::filesystem;
using S = GameStartStatus;

namespace {
// Limit for the wait in startUp: at the default 1/60 s a frame, 120 frames are two seconds of game
// time.
constexpr int kStartUpFrames = 120;

// The start screen of a session: it only counts how often it was shown;
// the caller chooses the level.
class ParkedStartScreen : public IStartScreen {
public:
    void open(GameStart&, QuillHost::Camera*) override { ++shown; }
    int shown = 0;
};

// Answers null when another kind of start screen is installed, as with enterSavedLevel.
ParkedStartScreen* parkedScreen() { return dynamic_cast<ParkedStartScreen*>(&GameStartServices::startScreen()); }

// True means that press() was called. A null window, an unknown id, an entry that is not a Button
// and a disabled button all give false.
bool pressButton(BaseUI* window, int id) {
    if (!window) return false;
    auto it = window->btnDic.find(id);
    auto* button = it == window->btnDic.end() ? nullptr : dynamic_cast<QuillHost::Button*>(it->second);
    if (!button || !button->interactable()) return false;
    button->press();
    return true;
}
} // namespace

GameSession::GameSession() : GameSession(Options{}) {}

GameSession::GameSession(Options options) : options_(std::move(options)) {
    // Both are read before the prepare steps overwrite them, since restoreGlobals puts them back
    // on every way out.
    previousRoot_ = QuillHost::Resources::instance().root();
    previousDataDir_ = QuillHost::DataFolder::instance().path();
    // Attached before the start-up, so a battle that closes while the constructor still runs is
    // counted too.
    FightUI::battleScreenClosed().add(this, &GameSession::onBattleScreenClosed);
    try {
        prepareResources();
        prepareDataFolder();
        resetGame();
        startUp();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the teardown is repeated here. The
        // host goes before the backend because it was built on a raw pointer to it.
        host_.reset();
        backend_.reset();
        FightUI::battleScreenClosed().remove(this, &GameSession::onBattleScreenClosed);
        restoreGlobals();
        throw;
    }
}

GameSession::~GameSession() {
    if (host_) {
        // Windows go through their own teardown while everything still stands.
        UIManager::Instance().CloseUIAll();
        // Gives the closed windows one last frame. An exception must not leave a destructor, as
        // that would terminate the process, so a failing frame is ignored.
        try {
            host_->step(options_.frameSeconds);
        } catch (const std::exception&) {
        }
    }
    host_.reset();
    backend_.reset();
    FightUI::battleScreenClosed().remove(this, &GameSession::onBattleScreenClosed);
    restoreGlobals();
}

// --- set-up ---------------------------------------------------------------------

void GameSession::prepareResources() {
    std::string root = options_.resources.empty() ? QuillHost::Resources::instance().root() : options_.resources;
    std::error_code ec;
    // With the error_code the check answers false instead of throwing, so an unreadable path also
    // ends as a GameSessionError.
    if (root.empty() || !fs::is_directory(fs::path(root) / "Data" / "Parm", ec))
        throw GameSessionError("not a resource folder (no Data/Parm inside): \"" + root + "\"");
    // Made absolute so that a later change of the working directory does not move the root.
    QuillHost::Resources::instance().setRoot(fs::absolute(root, ec).string());
}

void GameSession::prepareDataFolder() {
    if (options_.dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "quill-session-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs the string's own writable
        // buffer, and pattern holds the real name afterwards.
        if (!mkdtemp(pattern.data())) throw GameSessionError("cannot make a temporary data folder");
        dataDir_ = pattern;
        ownsDataDir_ = true;
    } else {
        dataDir_ = options_.dataDir;
        std::error_code ec;
        // The error is not looked at here; the directory test that follows decides, whether the
        // folder was there already or could not be made.
        fs::create_directories(dataDir_, ec);
        if (!fs::is_directory(dataDir_, ec)) throw GameSessionError("cannot use the data folder \"" + dataDir_ + "\"");
    }
    QuillHost::DataFolder::instance().setPath(dataDir_);
    // Must follow setPath, so that the store reads from this session's folder.
    QuillHost::KeyValueStore::instance().reload();
}

void GameSession::resetGame() {
    ParmLib::Instance().ReleaseCSVs();
    TextLib::Instance().ReleaseCSVs();
    MainData::DestroyInstance();
    SaveHandle::DestroyInstance();
    DataBaseManager::destroyInstance();
    UIManager::DestroyInstance();
    CacheManager::DestroyInstance();
    AudioManager::DestroyInstance();
    EfxTools::DestroyInstance();
    MessageCenter::Instance().RemoveAllListener();
    DealCardObject::currentLoopList.clear();
    DealCardObject::currentEnemyList.clear();
    // Comes before the start screen is parked below, because a reset after it would take the
    // parked screen away again.
    GameStartServices::resetToDefaults();
    ChannelManager::forget();
    if (!options_.enterSavedLevel) GameStartServices::setStartScreen(std::make_unique<ParkedStartScreen>());
    BattleViewPools::setMadeAhead(options_.viewsMadeAhead);
    // Seeded before the start scene is loaded, so random draws during the start-up repeat with the
    // same seed as well.
    RandomSync::seed(options_.seed);
    registerGameClasses();
    try {
        MainData& data = MainData::Instance();
        // A first start writes the settings from here: the language is known.
        if (options_.language != LanguageType::none) data.configData.language = options_.language;
    } catch (const std::exception& error) {
        throw GameSessionError(std::string("the tables do not load: ") + error.what());
    }
}

void GameSession::startUp() {
    backend_ = std::make_unique<QuillHost::NullBackend>();
    // The host keeps using the backend through this raw pointer, so the backend is made first and
    // released last.
    host_ = std::make_unique<QuillHost::Host>(backend_.get());
    GameScenes::registerWith(*host_);
    // The scenes are registered but none is loaded yet, so services installed by this hook are in
    // place when the flow controller is made.
    if (options_.beforeStartUp) options_.beforeStartUp();
    host_->loadScene(GameScenes::StartScene);
    step();
    if (!options_.waitForStartScreen) return;
    // The states are compared by their order. Without a controller flowState() is -1, which also
    // counts as not there yet.
    for (int i = 0; i < kStartUpFrames && flowState() < S::Education; ++i) step();
    if (flowState() < S::Education)
        throw GameSessionError("the start-up did not reach the start screen (flow state " +
                               std::to_string(flowState()) + ")");
    ConfigData& config = MainData::Instance().configData;
    // The start-up may have replaced the language set in resetGame, for instance from a saved
    // configuration. It is then set again and saved, and the texts already loaded are released.
    if (options_.language != LanguageType::none && config.language != options_.language) {
        config.language = options_.language;
        SaveHandle::Instance().saveSaver(SaveID::Config);
        TextLib::Instance().ReleaseCSVs();
    }
}

void GameSession::restoreGlobals() {
    // Both callers have dropped the host by now, so its scene objects are gone before the managers
    // they use are destroyed.
    GameStartServices::resetToDefaults();
    BattleViewPools::setMadeAhead(true);
    ChannelManager::forget();
    UIManager::DestroyInstance();
    CacheManager::DestroyInstance();
    AudioManager::DestroyInstance();
    EfxTools::DestroyInstance();
    MessageCenter::Instance().RemoveAllListener();
    SaveHandle::DestroyInstance();
    DataBaseManager::destroyInstance();
    MainData::DestroyInstance();
    ParmLib::Instance().ReleaseCSVs();
    TextLib::Instance().ReleaseCSVs();
    QuillHost::Resources::instance().setRoot(previousRoot_);
    QuillHost::DataFolder::instance().setPath(previousDataDir_);
    // Only a folder made by this session is deleted, never one the caller named. The error_code
    // keeps remove_all from throwing on the destructor's path.
    if (ownsDataDir_) {
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        ownsDataDir_ = false;
    }
    QuillHost::KeyValueStore::instance().reload();
}

// --- running ------------------------------------------------------------------------

void GameSession::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // What the caller did between frames may have ended the battle.
        record();
        try {
            host_->step(options_.frameSeconds);
        } catch (const std::exception& error) {
            throw GameSessionError(std::string("the game failed at frame ") + std::to_string(frames_) + ": " +
                                   error.what());
        }
        // Counts completed frames only, so a failure in the very first one is reported as frame 0.
        ++frames_;
        // Taken again after the frame, so a result set during it is kept even if the screen is
        // gone by the next call.
        record();
    }
}

void GameSession::record() {
    // Without a battle screen the last values stay as they are.
    if (FightUI* fight = fightUI()) {
        lastResult_ = fight->battleResult;
        lastLevel_ = fight->nowLevelID;
    }
}

// Catches a battle that opens and closes within one frame, which record() would miss as it looks
// only between frames.
void GameSession::onBattleScreenClosed(FightUI* fight) {
    lastResult_ = fight->battleResult;
    lastLevel_ = fight->nowLevelID;
    ++battlesClosed_;
}

void GameSession::seed(uint32_t value) { RandomSync::seed(value); }

GameStart* GameSession::gameStart() const {
    if (!host_) return nullptr;
    if (QuillHost::SceneObject* controller = host_->find(GameScenes::ControllerName))
        if (auto* flow = controller->getComponent<GameStart>()) return flow;
    return nullptr;
}

int GameSession::flowState() const {
    GameStart* flow = gameStart();
    return flow ? flow->baseState() : -1;
}

bool GameSession::leaveBattle(int maxFrames) {
    GameStart* flow = gameStart();
    if (!flow) return false;
    int state = flow->baseState();
    // Only these two states need the request to go back; from any other state the loop just waits
    // for the flow to arrive.
    if (state == S::Battle || state == S::PrepareBattle) flow->tryTransformGameStates(false);
    for (int i = 0; i < maxFrames && flowState() != S::Education; ++i) step();
    // The closed battle screen goes at the end of a frame.
    if (flowState() == S::Education) step();
    return flowState() == S::Education;
}

bool GameSession::enterLevel(int level, bool fresh, int maxFrames) {
    // Leaving has its own allowance of maxFrames plus one closing frame, so with 600 the whole
    // call can take up to 1201 frames.
    if (flowState() != S::Education && !leaveBattle(maxFrames)) return false;
    if (fresh)
        if (BattleProcessDataHandler* progress = DataBaseManager::Instance().processDataHandler())
            progress->clearProgressData(level);
    GameStart* flow = gameStart();
    if (!flow) return false;
    // Cleared so that battleResult() does not answer the previous battle's outcome before the new
    // screen is up.
    lastResult_ = BattleResult::None;
    // A higher count later shows that the level ran and closed inside a single step, when no table
    // could be seen.
    int closedBefore = battlesClosed_;
    flow->tryEnterBattle(level, true);
    for (int i = 0; i < maxFrames; ++i) {
        step();
        // The screen can exist before its table does; waiting for both means table() is usable on
        // this return.
        if (FightUI* fight = fightUI(); fight && fight->tableSlots) return true;
        // A level that ends in its first frame.
        if (battlesClosed_ > closedBefore) return true;
    }
    return false;
}

// --- what is on the screen --------------------------------------------------------------

FightUI* GameSession::fightUI() const {
    // HasInstance is asked first, so a mere query does not call for a manager that has been torn
    // down.
    if (!host_ || !UIManager::HasInstance()) return nullptr;
    QuillHost::SceneObject* window = UIManager::Instance().getUIObject(EnumUIType::FightUI);
    return window ? window->getComponent<FightUI>() : nullptr;
}

TableSlots* GameSession::table() const {
    FightUI* fight = fightUI();
    return fight ? fight->tableSlots.get() : nullptr;
}

// The live value wins while a battle screen is up, even if it is still None; the copy serves only
// afterwards.
BattleResult GameSession::battleResult() const {
    FightUI* fight = fightUI();
    return fight ? fight->battleResult : lastResult_;
}

std::vector<EnumUIType> GameSession::openWindows() const {
    std::vector<EnumUIType> open;
    if (!UIManager::HasInstance()) return open;
    UIManager& windows = UIManager::Instance();
    for (auto& [type, object] : windows.dicOpenUIs)
        if (windows.getUIObject(type)) open.push_back(type);
    return open;
}

bool GameSession::isWindowOpen(EnumUIType type) const {
    return UIManager::HasInstance() && UIManager::Instance().getUIObject(type) != nullptr;
}

int GameSession::startScreenShown() const {
    ParkedStartScreen* parked = parkedScreen();
    return parked ? parked->shown : 0;
}

QuillHost::Vector2 GameSession::screenPointOf(SlotName slot) const {
    TableSlots* cards = table();
    CardObject* card = cards ? cards->getCardObject(slot) : nullptr;
    QuillHost::SceneObject* place = card && card->mainCardProto ? card->mainCardProto->self : nullptr;
    // The card's own object comes first, since it may be away from its slot; the slot's anchor is
    // the fallback, and a default point the last resort.
    if (!place)
        if (FightUI* fight = fightUI())
            if (CardSlotObject* slotObject = fight->getSlotObject(slot)) place = slotObject->tr;
    if (!place) return {};
    QuillHost::Vector3 world = place->position();
    // World x and y serve directly as pointer coordinates; z is dropped.
    return {world.x, world.y};
}

// --- acting -----------------------------------------------------------------------------------

bool GameSession::drag(SlotName from, SlotName onto, int frames) {
    TableSlots* cards = table();
    if (!cards || !cards->getCardObject(from)) return false;
    QuillHost::Vector2 start = screenPointOf(from);
    // Both points are read once before the press, so a target that moves during the drag is not
    // followed.
    QuillHost::Vector2 end = screenPointOf(onto);
    backend_->movePointer(start);
    // Move, press and release each get a frame of their own, so the game can react to one before
    // the next arrives.
    step();
    backend_->pressMouse();
    step();
    // At least one part, so the pointer reaches the target even when frames is 0 or negative.
    int parts = frames < 1 ? 1 : frames;
    for (int i = 1; i <= parts; ++i) {
        // From x 100 to 300 in 10 parts, the first move goes to 120 and the last, with t = 1,
        // exactly to 300. The casts matter: in integers 1 / 10 would be 0.
        float t = static_cast<float>(i) / static_cast<float>(parts);
        backend_->movePointer({start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t});
        step();
    }
    backend_->releaseMouse();
    step(2);
    // Says that the gesture was carried out, not that the game accepted the move.
    return true;
}

bool GameSession::clickBlackMask() {
    FightUI* fight = fightUI();
    if (!fight || !fight->isBlackMaskWaitingClick()) return false;
    fight->BlackMaskBtnClick();
    return true;
}

bool GameSession::clickTalkingGoOn() {
    FightUI* fight = fightUI();
    // Asks only whether a dialogue runs, whereas waitsForAnswer() needs a line to be shown, so a
    // click can be passed on between lines.
    if (!fight || !fight->isInTalking) return false;
    fight->TalkingBtnClick();
    return true;
}

bool GameSession::chooseCard(int id) {
    // Readiness includes being open, so the window object fetched next is not null.
    if (!isWindowReady(EnumUIType::PopupUI_ChoiceCard)) return false;
    auto* window = UIManager::Instance().getUIObject(EnumUIType::PopupUI_ChoiceCard)->getComponent<PopupUI_ChoiceCard>();
    return pressButton(window, id);
}

bool GameSession::answerPopup(int id) {
    if (!isWindowReady(EnumUIType::PopupUI)) return false;
    auto* window = UIManager::Instance().getUIObject(EnumUIType::PopupUI)->getComponent<PopupUI>();
    return pressButton(window, id);
}

bool GameSession::isTableQuiet() const {
    FightUI* fight = fightUI();
    return fight && fight->isTableQuiet();
}

bool GameSession::isWindowReady(EnumUIType type) const {
    if (!isWindowOpen(type)) return false;
    auto* window = UIManager::Instance().getUIObject(type)->getComponent<BaseUI>();
    return window && window->State() == EnumObjectState::Ready;
}

bool GameSession::waitsForAnswer() const {
    if (isWindowReady(EnumUIType::PopupUI) || isWindowReady(EnumUIType::PopupUI_ChoiceCard)) return true;
    FightUI* fight = fightUI();
    return fight && (fight->isTalkingLineShown() || fight->isBlackMaskWaitingClick());
}

bool GameSession::isSettled() const {
    // Checked before the table, because a finished battle or an open question counts as settled
    // even while cards still move.
    if (battleResult() != BattleResult::None || waitsForAnswer()) return true;
    FightUI* fight = fightUI();
    return fight && isTableQuiet() && fight->isInDealState() && !fight->isInTalking;
}
