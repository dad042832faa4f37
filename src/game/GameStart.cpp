/*
 * Drives the game from start-up to battle as a state machine whose actions are registered once in
 * the constructor. awake() resolves the scene objects, start() brings up data, screen, effects and
 * saves before it sets the first state, and update() then advances data, effects and the current
 * state in that order. Login states poll the account service until it reports success or failure;
 * success leads through Ready to Education, where the start screen picks a level. Battles are
 * entered through PrepareBattle or directly, and Transform carries the flow from a finished battle
 * to its restart, another level or the start screen.
 */
#include "game/GameStart.h"

#include <utility>

#include "presentation/GameSettings.h"
#include "presentation/ScreenManager.h"

#include "data/DataBaseManager.h"
#include "data/handlers/SystemDataHandler.h"
#include "data/MainData.h"
#include "data/SaveHandle.h"
#include "data/TextLib.h"
#include "core/Debuger.h"
#include "battle_screen/BattleViewPools.h"
#include "game/GameStartServices.h"
#include "ui/IConfirmWindow.h"
#include "host/AppServices.h"
#include "host/Camera.h"
#include "host/Canvas.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "ui/UIManager.h"

using namespace QuillFrameWork;
using S = GameStartStatus;

GameStart* GameStart::Instance = nullptr;

namespace {
constexpr float kPrepareBattleSeconds = 1.f;
constexpr float kTransformSeconds = 0.06666667f;
// Sums of float frame times drift; 10 frames of 0.1 s are one second.
constexpr float kReachSlack = 1e-5f;
constexpr int kPrepareBattleEffectRow = 1;
} // namespace

GameStart::GameStart() : statusObject_(std::make_unique<StatusObject>()) {
    statusObject_->ignoreSameState = true;
    // Every action has to be in place before start() sets Prepare, since the entry actions
    // themselves move the flow on.
    registerActions();
}

GameStart::~GameStart() {
    // Each pointer is cleared only while it still names this object, so the destruction of an old
    // controller cannot wipe out a newer one that has registered itself.
    if (Instance == this) Instance = nullptr;
    if (IGameFlow::Running == this) IGameFlow::Running = nullptr;
}

// --- state machine access ------------------------------------------------------------

int GameStart::baseState() const { return statusObject_ ? statusObject_->status() : -1; }

// Does nothing after onDestroy(), so a late button or service callback cannot restart the flow.
void GameStart::setBaseState(int value) {
    if (statusObject_) statusObject_->setStatus(value);
}

StatusObject::ActionMap& GameStart::statusActions() {
    return statusObject_ ? statusObject_->statusActions : scratch_.statusActions;
}
StatusObject::UpdateActionMap& GameStart::updateActions() {
    return statusObject_ ? statusObject_->updateActions : scratch_.updateActions;
}
StatusObject::ActionMap& GameStart::leaveActions() {
    return statusObject_ ? statusObject_->leaveActions : scratch_.leaveActions;
}

SystemDataHandler* GameStart::systemDataHandler() const { return DataBaseManager::Instance().systemDataHandler(); }

BattleProcessDataHandler* GameStart::processDataHandler() const {
    return DataBaseManager::Instance().processDataHandler();
}

void GameStart::registerActions() {
    // Prepare, Ready and ReLogin are pass-through states: their entry action does no more than
    // choose the next state, so they need no update action.
    statusActions()[S::Prepare] = [this] { setBaseState(S::PrepareSdk); };
    statusActions()[S::PrepareSdk] = [this] { enterPrepareSdk(); };
    updateActions()[S::PrepareSdk] = [this](float dt) { updatePrepareSdk(dt); };
    statusActions()[S::SDKInitFail] = [this] { enterSDKInitFail(); };
    leaveActions()[S::SDKInitFail] = [this] { closeWindow(EnumUIType::LoginFailure_SDK); };
    statusActions()[S::SDKLogin] = [this] { enterSDKLogin(); };
    updateActions()[S::SDKLogin] = [this](float dt) { updateSDKLogin(dt); };
    statusActions()[S::SDKLoginFail] = [this] { enterSDKLoginFail(); };
    leaveActions()[S::SDKLoginFail] = [this] { leaveSDKLoginFail(); };
    // A retry goes through this state rather than straight to SDKLogin from the button handler;
    // leaving the failure state unhooks and closes its window.
    statusActions()[S::ReLogin] = [this] {
        Debuger::Log("runReLogin");
        setBaseState(S::SDKLogin);
    };
    statusActions()[S::SDKLoginSuccess] = [this] { enterSDKLoginSuccess(); };
    leaveActions()[S::SDKLoginSuccess] = [this] {
        // The handler is removed before the window is closed, because unhookConfirm() finds the
        // event through the window object. The window may never have been opened here, and both
        // calls accept that.
        unhookConfirm(EnumUIType::LoginUI, &GameStart::tryEnterGame);
        closeWindow(EnumUIType::LoginUI);
    };
    statusActions()[S::Ready] = [this] { setBaseState(S::Education); };
    statusActions()[S::Education] = [this] { enterEducation(); };
    statusActions()[S::PrepareBattle] = [this] { enterPrepareBattle(); };
    updateActions()[S::PrepareBattle] = [this](float dt) { updatePrepareBattle(dt); };
    statusActions()[S::Battle] = [this] { enterBattle(); };
    updateActions()[S::Battle] = [](float) {};
    leaveActions()[S::Battle] = [this] { leaveBattle(); };
    statusActions()[S::Transform] = [this] { enterTransform(); };
    updateActions()[S::Transform] = [this](float dt) { updateTransform(dt); };
}

// --- lifecycle -----------------------------------------------------------------------------

void GameStart::readFields(QuillHost::FieldReader& fields) {
    Component::readFields(fields);
    canvasPath_ = fields.text("UICanvas", canvasPath_);
    volumePath_ = fields.text("volume", volumePath_);
}

void GameStart::awake() {
    // A pointer that is already set wins over the path, and an empty path leaves the pointer as it
    // is.
    if (!UICanvas && !canvasPath_.empty()) UICanvas = host().find(canvasPath_);
    if (!volume && !volumePath_.empty()) volume = host().find(volumePath_);
    QuillHost::AppServices::instance().onFocusChanged.add(this, &GameStart::onFocusChanged);
    // Remembers the subscription so that onDestroy() removes it once, and only if awake() made it.
    focusHooked_ = true;
}

void GameStart::start() {
    Instance = this;
    IGameFlow::Running = this;
    // The database manager starts first, since the system data handler used on the next line comes
    // from it.
    startData();
    if (SystemDataHandler* screen = systemDataHandler()) ScreenManager::Instance().restore(*screen);
    IScreenEffects& effects = GameStartServices::screenEffects();
    // The effects get their volume object before they start; it may be null when the scene names
    // none.
    effects.setVolume(volume);
    effects.start();
    auto& app = QuillHost::AppServices::instance();
    app.setTargetFrameRate(60);
    app.setMultiTouchEnabled(false);
    UIManager::Instance().SetCanvas(UICanvas);
    // The save folder and the savers are checked before the three saves are read into MainData.
    checkSaves();
    MainData& data = MainData::Instance();
    data.LoadSaverIntoMainData(SaveID::Config);
    data.LoadSaverIntoMainData(SaveID::BookSave);
    data.LoadSaverIntoMainData(SaveID::AutoSave);
    data.reloadData();
    // Needs the loaded configuration, because a negative language there is what marks a first
    // start.
    chooseLanguageOnFirstStart();
    // Comes last: the states entered from here rely on the data, canvas and language prepared
    // above.
    setBaseState(S::Prepare);
}

void GameStart::refreshCanvas() {
    auto* canvas = UICanvas ? UICanvas->getComponent<QuillHost::Canvas>() : nullptr;
    if (!canvas) return;
    canvas->fitToScreen();
    Debuger::Log("canvas fitted to the screen");
}

void GameStart::checkSaves() {
    SaveHandle& saves = SaveHandle::Instance();
    saves.checkSaveFolder();
    saves.checkAllSaver();
}

void GameStart::chooseLanguageOnFirstStart() {
    ConfigData& config = MainData::Instance().configData;
    // Any value of zero or more is a language already chosen and is kept. Saving the choice below
    // makes later starts return here, even if the system language has changed since.
    if (static_cast<int>(config.language) >= 0) return;
    bool chinese = QuillHost::AppServices::instance().isChinese();
    config.language = chinese ? LanguageType::CH : LanguageType::EN;
    Debuger::Log("first start: text language " + enumText(config.language));
    SaveHandle::Instance().saveSaver(SaveID::Config);
}

void GameStart::update(float dt) {
    // Runs before updateData(), so a changed screen setting is already recorded when the data
    // manager gets its turn in the same frame.
    if (SystemDataHandler* screen = systemDataHandler()) ScreenManager::Instance().recordIfChanged(*screen);
    updateData(dt);
    GameStartServices::screenEffects().update(dt);
    if (statusObject_) statusObject_->update(dt);
}

void GameStart::onDestroy() {
    // Focus events are cut off first, so none arrives while the parts below are being taken down.
    if (focusHooked_) {
        QuillHost::AppServices::instance().onFocusChanged.remove(this, &GameStart::onFocusChanged);
        focusHooked_ = false;
    }
    GameStartServices::screenEffects().stop();
    stopData();
    if (statusObject_) {
        // The state is cleared before the actions, and the machine is released last. From then on
        // baseState() gives -1 and the action accessors hand out the scratch object.
        statusObject_->clearStatus();
        statusObject_->clearAction();
        statusObject_.reset();
    }
    if (Instance == this) Instance = nullptr;
}

void GameStart::startData() { DataBaseManager::Instance().start(); }
void GameStart::updateData(float dt) { DataBaseManager::Instance().update(dt); }
void GameStart::stopData() { DataBaseManager::Instance().stop(); }

// --- interfaces ----------------------------------------------------------------------------

void GameStart::tryEnterBattle(int level, bool skipPrepareBattle) {
    int state = baseState();
    // A second request during preparation or battle must not replace currentLevel, which
    // enterBattle() and a later restart read.
    if (state == S::PrepareBattle || state == S::Battle) return;
    // Stored before the state changes, because entering Battle passes this value to the fight
    // window.
    currentLevel = level;
    setBaseState(skipPrepareBattle ? S::Battle : S::PrepareBattle);
}

void GameStart::quitGame() {
    Debuger::Log("the player quits");
    MainData::Instance().SaveMainDataIntoSaver();
    // A zero-length update gives the data manager one more turn after the save without advancing
    // its time.
    updateData(0.f);
    QuillHost::AppServices::instance().requestQuit();
    if (auto* host = QuillHost::Host::current()) host->requestQuit();
}

void GameStart::tryTransformGameStates(bool restart) {
    isRestart = restart;
    // Drops a level left from an earlier request, so that without a restart the transform ends at
    // the start screen.
    nextLevel_ = 0;
    setBaseState(S::Transform);
}

void GameStart::tryTransformIntoLevel(int level) {
    isRestart = false;
    nextLevel_ = level;
    setBaseState(S::Transform);
}

void GameStart::onFocusChanged(bool hasFocus) { OnApplicationFocusAction(hasFocus); }

void GameStart::OnApplicationFocusAction(bool hasFocus) {
    // Also covers the -1 of a released machine, so the account service hears nothing from a
    // controller that has been taken down.
    if (baseState() <= 9) return;
    IAccountService& account = GameStartServices::account();
    if (hasFocus)
        account.EnterGame();
    else
        account.LeaveGame();
}

// The owner is asked for only when there is a scene object; otherwise the windows get a null
// camera.
QuillHost::Camera* GameStart::camera() const { return gameObject() ? owner().getComponent<QuillHost::Camera>() : nullptr; }

void GameStart::changeLanguage(LanguageType language) { GameSettings::changeLanguage(language); }

// --- windows ----------------------------------------------------------------------------------

void GameStart::openWindow(EnumUIType type) {
    UIManager::Instance().OpenUICloseOthers(type, {Value::object(camera())});
}

void GameStart::closeWindow(EnumUIType type) {
    UIManager& windows = UIManager::Instance();
    if (windows.getUIObject(type)) windows.CloseUI(type);
}

// The handler is tied to this object and must be passed to unhookConfirm() with the same type to
// be removed again. A window without a confirm component is left alone.
bool GameStart::hookConfirm(EnumUIType type, void (GameStart::*handler)()) {
    QuillHost::SceneObject* window = UIManager::Instance().getUIObject(type);
    auto* confirm = window ? window->getComponent<IConfirmWindow>() : nullptr;
    if (!confirm) return false;
    confirm->confirmEvent().add(this, handler);
    return true;
}

void GameStart::unhookConfirm(EnumUIType type, void (GameStart::*handler)()) {
    QuillHost::SceneObject* window = UIManager::Instance().getUIObject(type);
    if (auto* confirm = window ? window->getComponent<IConfirmWindow>() : nullptr) confirm->confirmEvent().remove(this, handler);
}

// --- login states ---------------------------------------------------------------------------

void GameStart::enterPrepareSdk() {
    GameStartServices::account().InitAccountSDK();
    Debuger::Log("runPrepareSdk");
}

void GameStart::updatePrepareSdk(float) {
    switch (GameStartServices::account().initState()) {
    case ChannelSkdInitState::Success: setBaseState(S::SDKLogin); break;
    case ChannelSkdInitState::Fail: setBaseState(S::SDKInitFail); break;
    // Any other answer keeps the state, and the service is asked again in the next frame.
    default: break;
    }
}

void GameStart::enterSDKInitFail() {
    Debuger::Log("登陆失败弹窗，现在先直接重新调用初始化");
    openWindow(EnumUIType::LoginFailure_SDK);
    hookConfirm(EnumUIType::LoginFailure_SDK, &GameStart::retryInitSdk);
}

void GameStart::enterSDKLogin() {
    IAccountService& account = GameStartServices::account();
    // The account service outlives this controller, so after a scene reload the player may still
    // be logged in and no second login is started.
    if (account.checkIsLoginIn()) {
        setBaseState(S::SDKLoginSuccess);
        return;
    }
    account.Login(0);
    Debuger::Log("runSDKLogin");
}

void GameStart::updateSDKLogin(float) {
    switch (GameStartServices::account().loginState()) {
    case ChannelSkdLoginState::Success: setBaseState(S::SDKLoginSuccess); break;
    case ChannelSkdLoginState::Fail: setBaseState(S::SDKLoginFail); break;
    default: break;
    }
}

void GameStart::enterSDKLoginFail() {
    Debuger::Log("runSDKLoginFail");
    openWindow(EnumUIType::LoginUI);
    hookConfirm(EnumUIType::LoginUI, &GameStart::reLogin);
}

void GameStart::leaveSDKLoginFail() {
    unhookConfirm(EnumUIType::LoginUI, &GameStart::reLogin);
    closeWindow(EnumUIType::LoginUI);
}

void GameStart::enterSDKLoginSuccess() {
    Debuger::Log("runSDKLoginSuccess");
    // Asked again on entry: a login that still holds goes straight to Ready, otherwise the window
    // waits for the player and tryEnterGame() decides.
    if (GameStartServices::account().checkIsLoginIn()) {
        setBaseState(S::Ready);
        return;
    }
    openWindow(EnumUIType::LoginUI);
    hookConfirm(EnumUIType::LoginUI, &GameStart::tryEnterGame);
}

void GameStart::retryInitSdk() { setBaseState(S::PrepareSdk); }

void GameStart::reLogin() {
    // A click that arrives after the state has moved on is ignored, as in tryEnterGame().
    if (baseState() == S::SDKLoginFail) setBaseState(S::ReLogin);
}

void GameStart::tryEnterGame() {
    if (baseState() != S::SDKLoginSuccess) return;
    // The login may have been lost while the window was open; the flow then logs in anew instead
    // of going on.
    setBaseState(GameStartServices::account().checkIsLoginIn() ? S::Ready : S::ReLogin);
}

// --- start screen and battle ------------------------------------------------------------------

void GameStart::enterEducation() { GameStartServices::startScreen().open(*this, camera()); }

void GameStart::enterPrepareBattle() {
    currentDelay = 0.f;
    delay = kPrepareBattleSeconds;
    GameStartServices::screenEffects().addPostObject(kPrepareBattleEffectRow);
}

void GameStart::updatePrepareBattle(float dt) {
    // The waiting time is used to build battle views in small portions, one portion per frame,
    // instead of all at once when the battle opens.
    BattleViewPools::warm(BattleViewPools::kMadePerFrame);
    currentDelay += dt;
    if (currentDelay + kReachSlack < delay) return;
    currentDelay = 0.f;
    setBaseState(S::Battle);
}

void GameStart::enterBattle() {
    uiCanvasWorldSpace = true;
    // The fight window learns its level from this parameter. isRestart is cleared only afterwards,
    // so it is still set while the window opens.
    UIManager::Instance().OpenUICloseOthers(EnumUIType::FightUI, {Value(currentLevel)});
    isRestart = false;
}

void GameStart::leaveBattle() {
    uiCanvasWorldSpace = false;
    closeWindow(EnumUIType::FightUI);
}

void GameStart::enterTransform() {
    currentDelay = 0.f;
    delay = kTransformSeconds;
}

void GameStart::updateTransform(float dt) {
    // Views are built ahead only if a battle follows; a return to the start screen needs none.
    if (isRestart || nextLevel_ > 0) BattleViewPools::warm(BattleViewPools::kMadePerFrame);
    currentDelay += dt;
    // Strictly more than the delay must pass: with frames of 0.03 s the sums are 0.03, 0.06 and
    // 0.09, so the third frame goes on.
    if (currentDelay <= delay) return;
    currentDelay = 0.f;
    if (isRestart) {
        // A restart skips PrepareBattle. The current state is Transform here, so the guard in
        // tryEnterBattle() lets the request through.
        tryEnterBattle(currentLevel, true);
    } else if (int next = std::exchange(nextLevel_, 0); next > 0) {
        tryEnterBattle(next, false);
    } else {
        setBaseState(S::Education);
    }
}
