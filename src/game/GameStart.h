#pragma once
// The entry of the game: a component on the scene object "GameStart" of the
// scene "Start". Its start-up loads the saves and tables, picks the text
// language and sets its flow state machine going: the account service's
// login, the start screen, and the switch between the start screen and a
// battle. The host calls start() once and update(dt) every frame.
//
// The login, the screen effects and the start screen are reached through
// GameStartServices, whose stand-ins serve until those screens exist.
//
// A language change loads the scene "Loading", whose LoadingObject loads
// "Start" again: this controller goes and a new one runs the whole start-up
// (the tables are kept, the saves are read again).
#include "core/GameVocabulary.h"
#include "core/IGameFlow.h"
#include "core/StatusObject.h"
#include "host/Component.h"

#include <memory>
#include <string>

namespace QuillHost {
class Camera;
class SceneObject;
} // namespace QuillHost
namespace QuillFrameWork {
class BattleProcessDataHandler;
class SystemDataHandler;
} // namespace QuillFrameWork
class RoomCtrler;

class GameStart : public QuillHost::Component, public QuillFrameWork::IGameFlow {
public:
    // The highest level the game offers.
    static constexpr int maxLevel = 6;
    // The running controller, set at start-up.
    static GameStart* Instance;

    GameStart();
    ~GameStart() override;

    // --- set up in the scene -------------------------------------------------
    // Root of all windows (found by the path "UICanvas" of the template field).
    QuillHost::SceneObject* UICanvas = nullptr;
    // Set by the room scenes; read by the start screen.
    RoomCtrler* roomCtrler = nullptr;
    // The object with the scene's post-processing volume.
    QuillHost::SceneObject* volume = nullptr;
    // The interface canvas renders in world space during a battle (it has
    // no other effect in this engine layer).
    bool uiCanvasWorldSpace = false;

    // --- the flow ----------------------------------------------------------
    int currentLevel = 0;
    float currentDelay = 0.f;
    float delay = 0.f;
    bool isRestart = false;

    int baseState() const;
    void setBaseState(int value);
    StatusObject::ActionMap& statusActions();
    StatusObject::UpdateActionMap& updateActions();
    StatusObject::ActionMap& leaveActions();
    StatusObject* statusObject() const { return statusObject_.get(); }

    QuillFrameWork::SystemDataHandler* systemDataHandler() const;
    QuillFrameWork::BattleProcessDataHandler* processDataHandler() const;

    // Ignored while preparing or in a battle.
    void tryEnterBattle(int level, bool skipPrepareBattle) override;
    RoomCtrler* room() const override { return roomCtrler; }
    int highestLevel() const override { return maxLevel; }
    // Writes what is pending (saves and the module store) and asks the
    // application to end.
    void quitGame() override;
    // Leaves the battle: back to the start screen, or (restart) into the
    // same level again.
    void tryTransformGameStates(bool restart) override;

    void startData();
    void updateData(float dt);
    void stopData();
    void refreshCanvas() override;
    // In states above 9 tells the account service that play resumes or pauses.
    void OnApplicationFocusAction(bool hasFocus);

    // --- button handlers of the login windows ----------------------------------
    void retryInitSdk();
    void reLogin();
    void tryEnterGame();

    // The camera of this object (the windows' parameter), or none.
    QuillHost::Camera* camera() const;

    // Stores the language in the settings, writes them, forgets the texts of
    // the old language and restarts the game through the scene "Loading".
    static void changeLanguage(QuillFrameWork::LanguageType language);

    void readFields(QuillHost::FieldReader& fields) override;

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void registerActions();
    void checkSaves();
    void chooseLanguageOnFirstStart();
    void openWindow(QuillFrameWork::EnumUIType type);
    void closeWindow(QuillFrameWork::EnumUIType type);
    // Adds handler to the confirm event of an open window; false when the
    // window or its confirm event is not there.
    bool hookConfirm(QuillFrameWork::EnumUIType type, void (GameStart::*handler)());
    void unhookConfirm(QuillFrameWork::EnumUIType type, void (GameStart::*handler)());

    void enterPrepareSdk();
    void updatePrepareSdk(float dt);
    void enterSDKInitFail();
    void enterSDKLogin();
    void updateSDKLogin(float dt);
    void enterSDKLoginFail();
    void leaveSDKLoginFail();
    void enterSDKLoginSuccess();
    void enterEducation();
    void enterPrepareBattle();
    void updatePrepareBattle(float dt);
    void enterBattle();
    void leaveBattle();
    void enterTransform();
    void updateTransform(float dt);

    void onFocusChanged(bool hasFocus);

    std::unique_ptr<StatusObject> statusObject_;
    StatusObject scratch_;  // absorbs registrations once the machine is gone
    std::string canvasPath_ = "UICanvas";
    std::string volumePath_;
    bool focusHooked_ = false;
};
