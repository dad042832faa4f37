#pragma once
// The start screen: a carousel of four entries over the miniature room
// (choose a night, the challenge, settings, quit). Turning left or right
// moves the room to the next entry's sight; the main button opens the
// entry's window while the room moves to its close-up, or, for quit, ends
// the game once the door has opened. Choosing a night moves the room to
// the desk close-up and enters the battle when the move has ended.
//
// States: Prepare (the black cover fades for 1 s), Ready, Stay (input on),
// RoomRotate (the room moves; input off until it reports the end).
#include "ui/BaseUI.h"
#include "ui/RoomCellObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace QuillHost {
class Button;
class FadeGroup;
class Text;
} // namespace QuillHost
class RoomCtrler;

namespace QuillFrameWork {

class IGameFlow;

class StartUI : public BaseUI {
public:
    static constexpr int SceneId = 1;
    // The desk close-up a chosen night is entered from.
    static constexpr int BattleSight = 11;
    static StartUI* Instance;

    QuillHost::FadeGroup* blackMaskCanvasGroup = nullptr;
    QuillHost::Text* mainBtnText = nullptr;
    QuillHost::Text* levelName = nullptr;
    QuillHost::SceneObject* btns = nullptr;
    // Run once when the current room move has ended, then cleared.
    std::vector<std::function<void()>> ChangeRoomEndEvent;
    float delay = 1.f;
    float currentDelay = 0.f;
    IGameFlow* _gameStart = nullptr;
    RoomCtrler* _roomCtrler = nullptr;
    std::vector<std::unique_ptr<RoomCellObject>> roomCellObjectList;
    RoomCellObject* currentRoomCellObject = nullptr;

    ~StartUI() override;

    // The flow on the scene object "GameStart", else the running one.
    static IGameFlow* gameFlow();

    // Moves the room to the desk close-up, then enters the level.
    void selectLevelAction(int level);
    void MainBtnEvent();
    void TurnRoomLeft();
    void TurnRoomRight();
    void ChooseStage();
    void ChallengeStage();
    void ShowConfig();
    void QuitGame();

    bool needStatusObject() const override { return true; }
    EnumUIType GetUIType() const override { return EnumUIType::StartUI; }
    void OnStart() override;
    void EnterNowBtn() override;
    void CatchBtnBySpcPlan(EnumCtrlerType key) override;
    void RealActiveAction() override;
    void ReActiveEvent() override;
    void OnRelease() override;

private:
    void buildEntries();
    void registerButtons();
    void showTexts();
    void registerStates();
    void enterReady();
    void enterRoomRotate();
    void leaveRoomRotate();
    void onRoomMoveEnded();
    void ChangeRoom(int sightId, int trPt);
    void refreshButtons();
    void runChangeRoomEnd();
    QuillHost::Button* button(int id) const;

    bool roomHooked_ = false;
};

} // namespace QuillFrameWork
