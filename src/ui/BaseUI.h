#pragma once
// The base of every window. A window is opened by the UIManager from its
// template, reads its opening parameters in SetUI, registers its buttons
// under ids 1..n in OnStart, and takes keyboard and game-pad input while it
// is on top of the focus stack, waitTime real seconds after it got there.
//
// Lifecycle: created -> Initial -> Loading (OnCreated, SetUI) -> one frame
// later OnLoadData and Ready (OnUpdate runs every frame) -> Release ->
// Closing, and the object goes at the end of the frame.
//
// Focus moves between buttons by id order (changeType 0), by screen
// position (1, the default) or by the screen's own plan (2), and follows
// mouse hover; the focused button shows its child named "choice".
#include "core/Event.h"
#include "core/GameVocabulary.h"
#include "core/StatusObject.h"
#include "core/Value.h"
#include "host/Vector.h"
#include "ui/EventTriggerListener.h"

#include <map>
#include <memory>
#include <string>

namespace QuillHost {
class Selectable;
class SceneObject;
} // namespace QuillHost

namespace QuillFrameWork {

class BaseUI;
// (sender, new state, old state).
using StateChangedEvent = Event<BaseUI*, EnumObjectState, EnumObjectState>;

class BaseUI : public EventTriggerListener {
public:
    static constexpr int HoldRepeatFrames = 60;
    static constexpr float AxisDeadZone = 0.1f;

    // --- focus and input ---------------------------------------------------
    bool ctrlerIsActive = false;
    bool waitToCtrlerIsActive = false;
    double startWaitTimePoint = 0.0;
    float waitTime = 0.3f;
    // Set by the screen once it may take input.
    bool UIReady = false;

    QuillHost::SceneObject* UIbox = nullptr;
    UI_pt_ShowType showPosType = UI_pt_ShowType::None;

    // Armed flags of Up, Down, Right, Left: true = the next push fires.
    bool AxisTg1 = true, AxisTg2 = true, AxisTg3 = true, AxisTg4 = true;
    // Frames "Yes" / "No" have been held.
    int BtnTg1 = 0, BtnTg2 = 0;
    float axisTime = 0.2f;
    double tg1StartTimePoint = 0.0, tg2StartTimePoint = 0.0, tg3StartTimePoint = 0.0, tg4StartTimePoint = 0.0;
    EnumCtrlerType nowGetBtn = EnumCtrlerType::None;

    // --- buttons -------------------------------------------------------------
    std::map<int, QuillHost::Selectable*> btnDic;
    std::map<int, QuillHost::Selectable*> disBtnDic;
    int firstBtnID = 0;
    int oldBtnID = -1;
    int NowBtnID = 0;
    int changeType = 1;
    std::map<int, QuillHost::Vector2> rectPtDic;
    EventTriggerListener* btnEvent = nullptr;
    OnTouchEventHandle btnEventHandle;

    StateChangedEvent StateChanged;

    // --- hooks a screen overrides --------------------------------------------
    virtual bool needStatusObject() const { return false; }
    // The window's frame (its template's objects) is kept when it closes
    // and the next window of the kind is made on it (UIManager::KeepsFrame):
    // only for windows that set up all they show when they start.
    virtual bool keepsFrame() const { return false; }
    virtual void CtrlerWatch();
    virtual void CheckBtn(EnumCtrlerType key);
    virtual void CatchBtnBySpcPlan(EnumCtrlerType key);
    virtual void NowBtnIDChanged() {}
    virtual void NoBtnEvent();
    virtual void Fire3BtnEvent();
    virtual void SelectNowBtn() {}
    virtual void EnterNowBtn() {}
    virtual void BtnMoveIn(QuillHost::SceneObject* listener, const QuillHost::PointerEventData& args,
                           const ValueList& params);
    virtual EnumUIType GetUIType() const = 0;
    virtual void SetDepthToTop() {}
    virtual void OnStart();
    virtual void OnCreated();
    virtual void OnUpdate(float dt);
    virtual void OnRelease();
    virtual void destroyAction();
    virtual void OnPlayOpenUIAudio();
    virtual void OnPlayCloseUIAudio() {}
    virtual void SetUI(const ValueList& params);
    virtual void SetUIparam(const ValueList& params) { (void)params; }
    virtual void OnLoadData() {}
    virtual void ReActiveEvent();
    virtual void RealActiveAction();
    virtual void ResetUIPosition();
    virtual void ShowKeyboardOrGamePad(bool isKeyboard);

    // --- the rest ------------------------------------------------------------
    bool CtrlerIsActive() const { return ctrlerIsActive; }
    // True starts the grace time; false stops input at once.
    void CtrlerIsActive(bool active);
    int nowBtnID() const { return NowBtnID; }
    void nowBtnID(int id);
    EnumObjectState State() const { return state_; }
    void State(EnumObjectState value);

    void Release();
    void SetUIWhenOpening(const ValueList& params);
    // Refreshes the highlight of the focused button.
    void SetNowBtn();
    // One id up (-1) or down (1), without wrapping.
    void SetNowBtn(int step);
    void GetBtns(int id);
    void GetBtnPosition();
    void DisActiveBtn(int id);
    void ActiveBtn(int id);
    // True when this frame's press only switched the input device.
    bool CheckInputType();
    void TgUpdate();
    void CatchBtnById(EnumCtrlerType key);
    void CatchBtnByArrow(EnumCtrlerType key);
    // Moves focus to the nearest button in the direction of nowGetBtn.
    void SetBtnByCatch();
    // Score of `to` seen from `from` for the key nowGetBtn: 0 when it is not
    // in that direction, else lower is better.
    float CheckBtnCatch(QuillHost::Vector2 from, QuillHost::Vector2 to);
    // The same score for a direction key (0 for any other key).
    static float directionScore(EnumCtrlerType key, QuillHost::Vector2 from, QuillHost::Vector2 to);

    QuillHost::SceneObject* cachedTransform() const { return gameObject(); }

    // The window's own state machine, when needStatusObject() is true.
    StatusObject* statusObject();
    int baseState();
    void setBaseState(int value);
    StatusObject::ActionMap& statusActions();
    StatusObject::UpdateActionMap& updateActions();
    StatusObject::ActionMap& leaveActions();

    void readFields(QuillHost::FieldReader& fields) override;

protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    // Yes, MouseL, No and Fire3 are the same in every mode; true when key
    // was one of them or not handled at all.
    bool handleCommonKey(EnumCtrlerType key);
    void readHeldButton(const char* name, EnumCtrlerType key, int& heldFrames);
    void readAxes();
    QuillHost::Selectable* findButton(int id) const;
    static void showChoice(QuillHost::Selectable* button, bool shown);
    static QuillHost::Vector2 worldPositionOf(const QuillHost::Selectable* button);
    double realTime() const;
    void closeSelf();

    std::unique_ptr<StatusObject> _statusObject;
    StatusObject scratch_; // absorbs registrations of windows without a machine
    EnumObjectState state_ = EnumObjectState::None;
    std::string uiBoxPath_;
};

} // namespace QuillFrameWork
