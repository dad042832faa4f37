/*
 * Runs the shared life of a window: placing its content box, stepping through its states, and
 * turning keys, pad and mouse hover into focus moves between numbered buttons. Each Ready frame,
 * update() leads through OnUpdate and CtrlerWatch, which settles on one key in nowGetBtn and hands
 * it to CheckBtn. The handlers then move NowBtnID and redraw the highlight through GetBtns or
 * SetNowBtn. Enabled buttons live in btnDic and disabled ones in disBtnDic, while rectPtDic holds
 * the points that arrow moves choose from. A screen must register its buttons before it calls
 * BaseUI::OnStart, which reads all three maps.
 */
#include "ui/BaseUI.h"

#include "core/Debuger.h"
#include "host/FieldReader.h"
#include "host/Host.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/Selectable.h"
#include "presentation/AudioManager.h"
#include "presentation/GameSettings.h"
#include "ui/RectTransformExtension.h"
#include "ui/UIManager.h"

#include <array>
#include <cmath>

namespace QuillFrameWork {

using QuillHost::KeyCode;
using QuillHost::SceneObject;
using QuillHost::Selectable;
using QuillHost::Vector2;

namespace {

// Keys that bring the player back from the game pad to keyboard and mouse.
constexpr std::array<KeyCode, 10> kKeyboardWakeKeys{KeyCode::Z,         KeyCode::X,         KeyCode::C,
                                                    KeyCode::Space,     KeyCode::Escape,    KeyCode::UpArrow,
                                                    KeyCode::DownArrow, KeyCode::LeftArrow, KeyCode::RightArrow,
                                                    KeyCode::Return};
// Pad buttons 0 to 19 are polled.
constexpr int kGamepadWakeButtons = 20;
constexpr float kSideOffset = 150.f;

} // namespace

// The activation wait and the axis repeat compare this clock with stored time points, so those
// points must be taken from it too.
double BaseUI::realTime() const { return host().time().realtimeSinceStartup(); }

// --- lifecycle ---------------------------------------------------------------

void BaseUI::awake() {
    // A UIbox that is already set wins over the path; a path that finds nothing leaves it null,
    // and placement is then skipped.
    if (!uiBoxPath_.empty() && !UIbox) {
        UIbox = owner().find(uiBoxPath_);
        if (!UIbox) Debuger::LogWarning(owner().name() + ": no content box \"" + uiBoxPath_ + "\"");
    }
    State(EnumObjectState::Initial);
    OnCreated();
}

void BaseUI::OnCreated() { State(EnumObjectState::Loading); }

void BaseUI::start() {
    // Anything registered before this point is lost, so screens fill btnDic in OnStart.
    btnDic.clear();
    disBtnDic.clear();
    rectPtDic.clear();
    ctrlerIsActive = false;
    OnStart();
}

void BaseUI::OnStart() {
    if (needStatusObject()) statusObject();
    if (UIbox) ResetUIPosition();
    // Runs after ResetUIPosition so that the stored points include the move of the box.
    GetBtnPosition();
    btnEventHandle = [this](SceneObject* listener, const QuillHost::PointerEventData& args, const ValueList& params) {
        BtnMoveIn(listener, args, params);
    };
    // Disabled buttons are hooked too, so they answer to hover as soon as ActiveBtn moves them
    // back; until then BtnMoveIn does not find them.
    for (auto* dic : {&btnDic, &disBtnDic})
        for (auto& [id, button] : *dic) {
            if (!button) continue;
            btnEvent = EventTriggerListener::Get(button->gameObject());
            btnEvent->SetEventHandle(EnumTouchEventType::OnEnter, btnEventHandle, {});
        }
    // This already calls the NowBtnIDChanged and SelectNowBtn hooks, so a screen's own data for
    // them must be ready. With firstBtnID 0 nothing is focused and the highlights are hidden.
    GetBtns(firstBtnID);
    ShowKeyboardOrGamePad(GameSettings::isKeyboardOrGamePad());
}

void BaseUI::update(float dt) {
    // The state machine is ticked in every window state; only OnUpdate waits for Ready.
    if (needStatusObject() && _statusObject) _statusObject->update(dt);
    if (state_ == EnumObjectState::Ready) OnUpdate(dt);
}

void BaseUI::OnUpdate(float) {
    // The wait ends here and not in CtrlerIsActive, so a window that is not Ready cannot start
    // taking input. With waitTime 0.3 and focus given at 12.0, input starts on the first update
    // after 12.3. An override of OnUpdate that skips the base loses this and the key reading.
    if (waitToCtrlerIsActive && realTime() > startWaitTimePoint + waitTime) {
        ctrlerIsActive = true;
        waitToCtrlerIsActive = false;
        RealActiveAction();
    }
    if (ctrlerIsActive) CtrlerWatch();
    if (host().input().getMouseButtonDown(0)) AudioManager::Instance().PlaySound(EnumSoundType::UI_touch);
}

void BaseUI::Release() {
    if (needStatusObject() && _statusObject) {
        _statusObject->clearStatus();
        _statusObject->clearAction();
    }
    // Closing comes first: it ends OnUpdate and makes a pending opening routine give up.
    State(EnumObjectState::Closing);
    // A kept frame goes on the shelf once the window has let go of it
    // (its card faces back in their pool); otherwise it all goes.
    UIManager& windows = UIManager::Instance();
    // Asked once, before OnRelease can change anything, so that the destroy and the put-away below
    // act on the same answer.
    const bool keptFrame = windows.KeepsFrameOf(*this);
    if (!keptFrame) owner().destroy();
    OnRelease();
    if (keptFrame) windows.PutAwayFrame(*this);
}

// Overrides should end with this call, or the closing sound hook is not reached.
void BaseUI::OnRelease() { OnPlayCloseUIAudio(); }

void BaseUI::onDestroy() { destroyAction(); }

void BaseUI::destroyAction() { _statusObject.reset(); }

void BaseUI::OnPlayOpenUIAudio() { AudioManager::Instance().PlaySound(gameObject(), EnumSoundType::UI_Open, false); }

void BaseUI::SetUI(const ValueList&) {
    // Does nothing when OnCreated has already set Loading, since State ignores an unchanged value.
    State(EnumObjectState::Loading);
    OnPlayOpenUIAudio();
}

void BaseUI::SetUIWhenOpening(const ValueList& params) {
    SetUI(params);
    // The window may be destroyed or released during the one-frame wait. The weak handle covers
    // the first case and the Loading check the second, so a closing window is not turned Ready
    // again.
    auto self = weakAs(this);
    host().routines().start(gameObject(), [self]() -> QuillHost::Routine {
        co_await QuillHost::nextFrame();
        BaseUI* ui = self.get();
        if (!ui || ui->State() != EnumObjectState::Loading) co_return;
        // Loading finishes before Ready is set, so OnUpdate does not see a window without its
        // data.
        ui->OnLoadData();
        ui->State(EnumObjectState::Ready);
    });
}

// Listeners are told only of real changes, and after state_ is stored, so State() read inside a
// handler gives the new value.
void BaseUI::State(EnumObjectState value) {
    if (value == state_) return;
    EnumObjectState old = state_;
    state_ = value;
    StateChanged.invoke(this, value, old);
}

void BaseUI::ReActiveEvent() { Debuger::Log("已回到" + owner().name() + "界面"); }

void BaseUI::RealActiveAction() { Debuger::Log("已激活" + owner().name()); }

// Turning input on only stamps the time; OnUpdate does the switch. A second call with true
// restarts a running wait, and false also cancels a wait that has not ended.
void BaseUI::CtrlerIsActive(bool active) {
    if (active) {
        waitToCtrlerIsActive = true;
        startWaitTimePoint = realTime();
    } else {
        ctrlerIsActive = false;
        waitToCtrlerIsActive = false;
    }
}

// Pivot and anchor share the same side, so the offset is measured from that edge: x is 150 for
// Left and -150 for Right. None leaves the box where the template put it.
void BaseUI::ResetUIPosition() {
    if (!UIbox) return;
    QuillHost::RectTransform& box = UIbox->addRectTransform();
    switch (showPosType) {
    case UI_pt_ShowType::Normal:
        RectTransformExtension::SetPivot(box, PivotPresets::MiddleCenter);
        RectTransformExtension::SetAnchor(box, AnchorPresets::MiddleCenter, 0, 0);
        break;
    case UI_pt_ShowType::Left:
        RectTransformExtension::SetPivot(box, PivotPresets::MiddleLeft);
        RectTransformExtension::SetAnchor(box, AnchorPresets::MiddleLeft, static_cast<int>(kSideOffset), 0);
        break;
    case UI_pt_ShowType::Right:
        RectTransformExtension::SetPivot(box, PivotPresets::MiddleRight);
        RectTransformExtension::SetAnchor(box, AnchorPresets::MiddleRight, -static_cast<int>(kSideOffset), 0);
        break;
    case UI_pt_ShowType::None: break;
    }
}

// The cursor is locked in pad mode and free in keyboard mode.
void BaseUI::ShowKeyboardOrGamePad(bool isKeyboard) { host().input().setCursorLocked(!isKeyboard); }

void BaseUI::closeSelf() { UIManager::Instance().CloseUI(GetUIType(), gameObject()); }

void BaseUI::NoBtnEvent() { closeSelf(); }

void BaseUI::Fire3BtnEvent() { Debuger::Log("按键：Fire3"); }

// --- reading the keys ----------------------------------------------------------

bool BaseUI::CheckInputType() {
    const QuillHost::Input& input = host().input();
    if (!input.anyKeyDown()) return false;
    bool keyboardMode = GameSettings::isKeyboardOrGamePad();
    // Each mode looks only for presses of the other device, so ordinary keys in the current mode
    // return false and go on to be handled.
    if (keyboardMode) {
        bool padPressed = false;
        for (int b = 0; b < kGamepadWakeButtons && !padPressed; ++b) padPressed = input.getGamepadButtonDown(b);
        if (!padPressed) return false;
        Debuger::Log("切换为手柄输入");
    } else {
        bool keyPressed = input.getMouseButtonDown(0) || input.getMouseButtonDown(1);
        for (KeyCode key : kKeyboardWakeKeys) keyPressed = keyPressed || input.getKeyDown(key);
        if (!keyPressed) return false;
        Debuger::Log("切换为键盘鼠标输入");
    }
    bool newMode = !keyboardMode;
    GameSettings::setKeyboardOrGamePad(newMode);
    ShowKeyboardOrGamePad(newMode);
    return true;
}

// Fires on the press and again on every 60th frame of holding: pressed on frame 1, it repeats on
// frames 60 and 120. Letting go resets the count.
void BaseUI::readHeldButton(const char* name, EnumCtrlerType key, int& heldFrames) {
    const QuillHost::Input& input = host().input();
    if (input.getButtonDown(name)) nowGetBtn = key;
    if (!input.getButton(name)) {
        heldFrames = 0;
        return;
    }
    if (++heldFrames >= HoldRepeatFrames) {
        nowGetBtn = key;
        heldFrames = 0;
    }
}

void BaseUI::readAxes() {
    const QuillHost::Input& input = host().input();
    float vertical = input.getAxisRaw("Vertical");
    float horizontal = input.getAxisRaw("Horizontal");
    double now = realTime();
    // Fires once per push: the direction stays disarmed until TgUpdate finds its time has passed
    // or both axes are released.
    auto fire = [&](bool& armed, double& firedAt, EnumCtrlerType key) {
        if (!armed) return;
        nowGetBtn = key;
        armed = false;
        firedAt = now;
    };
    // Let go of both axes: every direction fires again at once, so a quick
    // second press is a press (only a held direction waits for its repeat).
    // Without this the horizontal pair never re-armed on release, as the
    // resting stick always reads as the vertical branch.
    if (std::fabs(vertical) <= AxisDeadZone && std::fabs(horizontal) <= AxisDeadZone) {
        AxisTg1 = AxisTg2 = AxisTg3 = AxisTg4 = true;
        return;
    }
    // Only the stronger axis counts, so a slanted push gives one direction: vertical 0.5 with
    // horizontal 0.8 reads as Right. Equal values go to the vertical axis.
    if (std::fabs(vertical) >= std::fabs(horizontal)) {
        if (vertical > AxisDeadZone) fire(AxisTg1, tg1StartTimePoint, EnumCtrlerType::Up);
        else if (vertical < -AxisDeadZone) fire(AxisTg2, tg2StartTimePoint, EnumCtrlerType::Down);
        else AxisTg1 = AxisTg2 = true;
    } else {
        if (horizontal > AxisDeadZone) fire(AxisTg3, tg3StartTimePoint, EnumCtrlerType::Right);
        else if (horizontal < -AxisDeadZone) fire(AxisTg4, tg4StartTimePoint, EnumCtrlerType::Left);
        else AxisTg3 = AxisTg4 = true;
    }
}

void BaseUI::CtrlerWatch() {
    // The device check comes first so that switching works even before UIReady. When it returns
    // true the frame ends here, and the press that woke the device does not also confirm or cancel
    // something.
    if (CheckInputType() || !UIReady) return;
    const QuillHost::Input& input = host().input();
    // One key is handled per frame and later reads overwrite earlier ones, so a direction that
    // fires beats Yes, No, Fire3 and MouseL.
    readHeldButton("Yes", EnumCtrlerType::Yes, BtnTg1);
    readHeldButton("No", EnumCtrlerType::No, BtnTg2);
    if (input.getButtonDown("Fire3")) nowGetBtn = EnumCtrlerType::Fire3;
    if (input.getButtonDown("MouseL")) nowGetBtn = EnumCtrlerType::MouseL;
    readAxes();
    TgUpdate();
    if (nowGetBtn != EnumCtrlerType::None) CheckBtn(nowGetBtn);
    // Cleared so that the same press is not handled again next frame.
    nowGetBtn = EnumCtrlerType::None;
}

// Gives a held direction its repeat. With axisTime 0.2, a push fired at 10.0 is armed again on the
// first frame after 10.2. As readAxes has already run in that frame, the repeat fires on the next
// one.
void BaseUI::TgUpdate() {
    double now = realTime();
    auto rearm = [&](bool& armed, double firedAt) {
        if (!armed && now > firedAt + axisTime) armed = true;
    };
    rearm(AxisTg1, tg1StartTimePoint);
    rearm(AxisTg2, tg2StartTimePoint);
    rearm(AxisTg3, tg3StartTimePoint);
    rearm(AxisTg4, tg4StartTimePoint);
}

// --- navigation ------------------------------------------------------------------

void BaseUI::CheckBtn(EnumCtrlerType key) {
    // The direction score reads the key from nowGetBtn.
    nowGetBtn = key;
    // Any other changeType ignores the keys altogether.
    switch (changeType) {
    case 0: CatchBtnById(key); break;
    case 1: CatchBtnByArrow(key); break;
    case 2: CatchBtnBySpcPlan(key); break;
    default: break;
    }
}

bool BaseUI::handleCommonKey(EnumCtrlerType key) {
    switch (key) {
    case EnumCtrlerType::Yes:
        // When the focused button is disabled or there is no focus, the key is used up without
        // effect.
        if (btnDic.count(NowBtnID)) EnterNowBtn();
        return true;
    case EnumCtrlerType::MouseL: return true;
    case EnumCtrlerType::No: NoBtnEvent(); return true;
    case EnumCtrlerType::Fire3: Fire3BtnEvent(); return true;
    case EnumCtrlerType::Up:
    case EnumCtrlerType::Down:
    case EnumCtrlerType::Left:
    case EnumCtrlerType::Right: return false;
    default: Debuger::LogWarning("Not Find input btn type: " + enumText(key)); return true;
    }
}

void BaseUI::CatchBtnById(EnumCtrlerType key) {
    if (handleCommonKey(key)) return;
    bool back = key == EnumCtrlerType::Up || key == EnumCtrlerType::Left;
    SetNowBtn(back ? -1 : 1);
}

// Falls back to id order until a screen overrides it with its own plan.
void BaseUI::CatchBtnBySpcPlan(EnumCtrlerType key) { CatchBtnById(key); }

void BaseUI::CatchBtnByArrow(EnumCtrlerType key) {
    if (handleCommonKey(key)) return;
    SetBtnByCatch();
}

void BaseUI::SetNowBtn(int step) {
    // With no focus yet, the first press lands on button 1 whichever way it points.
    if (NowBtnID == 0) {
        nowBtnID(1);
        SetNowBtn();
        return;
    }
    // The count serves as the highest id, which relies on enabled ids running from 1 without gaps.
    // Unlike GetBtns, a move made here does not call SelectNowBtn.
    int count = static_cast<int>(btnDic.size());
    // Only moves inside 1..count: focus never wraps or runs off the end.
    bool canMove = (step == -1 && NowBtnID > 1) || (step == 1 && NowBtnID < count);
    if (canMove) {
        oldBtnID = NowBtnID;
        nowBtnID(NowBtnID + step);
    }
    SetNowBtn();
}

void BaseUI::SetBtnByCatch() {
    if (NowBtnID == 0) {
        // With no focus and no button to go to, a direction key closes the window; otherwise focus
        // starts at the lowest id.
        if (rectPtDic.empty()) closeSelf();
        else GetBtns(rectPtDic.begin()->first);
        return;
    }
    Vector2 from;
    if (auto it = rectPtDic.find(NowBtnID); it != rectPtDic.end()) {
        from = it->second;
    } else if (Selectable* button = findButton(NowBtnID)) {
        // A button disabled while focused has lost its stored point, so its live position is used
        // and the player can still move away from it.
        from = worldPositionOf(button);
    } else {
        if (!rectPtDic.empty()) GetBtns(rectPtDic.begin()->first);
        return;
    }
    int best = 0;
    float bestScore = 0.f;
    for (auto& [id, point] : rectPtDic) {
        float score = CheckBtnCatch(from, point);
        // Zero means not in that direction, which also rules out the focused button itself.
        if (score == 0.f) continue;
        // The strict comparison lets the lower id win a tie, because the map is walked in id
        // order.
        if (best == 0 || score < bestScore) {
            best = id;
            bestScore = score;
        }
    }
    if (best != 0) GetBtns(best);
}

float BaseUI::CheckBtnCatch(Vector2 from, Vector2 to) {
    switch (nowGetBtn) {
    case EnumCtrlerType::Up:
    case EnumCtrlerType::Down:
    case EnumCtrlerType::Left:
    case EnumCtrlerType::Right: return directionScore(nowGetBtn, from, to);
    default: Debuger::LogWarning("Not Find input btn type: " + enumText(nowGetBtn)); return 0.f;
    }
}

// The target must lie within 45 degrees of the pressed direction; an exact diagonal scores 0.
// Distance along the direction is divided by 3 before squaring, so sideways offset costs more. For
// Up from (0,0), a button at (30,90) scores 900 + 900 = 1800 and beats one at (0,150) with 2500.
float BaseUI::directionScore(EnumCtrlerType key, Vector2 from, Vector2 to) {
    float dx = to.x - from.x;
    float dy = to.y - from.y;
    float ax = std::fabs(dx), ay = std::fabs(dy);
    switch (key) {
    case EnumCtrlerType::Up: return from.y < to.y && ax < ay ? dx * dx + (ay / 3.f) * (ay / 3.f) : 0.f;
    case EnumCtrlerType::Down: return from.y > to.y && ax < ay ? dx * dx + (ay / 3.f) * (ay / 3.f) : 0.f;
    case EnumCtrlerType::Left: return from.x > to.x && ax > ay ? dy * dy + (ax / 3.f) * (ax / 3.f) : 0.f;
    case EnumCtrlerType::Right: return from.x < to.x && ax > ay ? dy * dy + (ax / 3.f) * (ax / 3.f) : 0.f;
    default: return 0.f;
    }
}

void BaseUI::nowBtnID(int id) {
    NowBtnID = id;
    NowBtnIDChanged();
}

// The old id is stored before the new one is set, because SetNowBtn needs it to hide the previous
// highlight.
void BaseUI::GetBtns(int id) {
    if (NowBtnID != 0) oldBtnID = NowBtnID;
    nowBtnID(id);
    SetNowBtn();
    SelectNowBtn();
}

Selectable* BaseUI::findButton(int id) const {
    if (auto it = btnDic.find(id); it != btnDic.end()) return it->second;
    if (auto it = disBtnDic.find(id); it != disBtnDic.end()) return it->second;
    return nullptr;
}

void BaseUI::showChoice(Selectable* button, bool shown) {
    if (!button) return;
    if (SceneObject* choice = button->owner().findChild("choice")) choice->setActive(shown);
}

void BaseUI::SetNowBtn() {
    if (NowBtnID == 0) {
        for (auto& [id, button] : btnDic) showChoice(button, false);
        return;
    }
    if (auto it = btnDic.find(NowBtnID); it != btnDic.end() && it->second) it->second->select();
    // Hiding comes before showing: when both ids are the same, as on a repeated hover, the
    // highlight must end up shown.
    if (oldBtnID != -1) showChoice(findButton(oldBtnID), false);
    showChoice(findButton(NowBtnID), true);
}

void BaseUI::BtnMoveIn(SceneObject* listener, const QuillHost::PointerEventData&, const ValueList&) {
    for (auto& [id, button] : btnDic)
        if (button && button->gameObject() == listener) {
            GetBtns(id);
            return;
        }
}

// --- enabling and disabling ------------------------------------------------------

Vector2 BaseUI::worldPositionOf(const Selectable* button) { return button->owner().position().xy(); }

// Points are a snapshot. Call this again after buttons move, or arrow keys go by the old layout.
void BaseUI::GetBtnPosition() {
    for (auto& [id, button] : btnDic)
        if (button) rectPtDic[id] = worldPositionOf(button);
}

// Moves the button between the maps and drops its point, so arrows no longer land on it. Focus is
// left alone, so NowBtnID may go on naming a disabled button. Disabling twice is silent; only an
// unknown id is warned about.
void BaseUI::DisActiveBtn(int id) {
    auto it = btnDic.find(id);
    if (it == btnDic.end()) {
        if (!disBtnDic.count(id)) Debuger::LogWarning("_btnId cant find:" + std::to_string(id));
        return;
    }
    Selectable* button = it->second;
    if (button) button->setInteractable(false);
    disBtnDic[id] = button;
    btnDic.erase(it);
    rectPtDic.erase(id);
}

void BaseUI::ActiveBtn(int id) {
    auto it = disBtnDic.find(id);
    if (it == disBtnDic.end()) {
        if (!btnDic.count(id)) Debuger::LogWarning("_btnId cant find:" + std::to_string(id));
        return;
    }
    Selectable* button = it->second;
    disBtnDic.erase(it);
    // Moved back before the null check, so an id registered without a button keeps its entry.
    btnDic[id] = button;
    if (!button) return;
    button->setInteractable(true);
    if (!rectPtDic.count(id)) rectPtDic[id] = worldPositionOf(button);
}

// --- state machine -----------------------------------------------------------------

StatusObject* BaseUI::statusObject() {
    if (!needStatusObject()) return nullptr;
    if (!_statusObject) _statusObject = std::make_unique<StatusObject>();
    return _statusObject.get();
}

// Only looks and does not create a machine, so -1 also means that none has been made yet.
int BaseUI::baseState() {
    StatusObject* machine = _statusObject.get();
    return machine ? machine->status() : -1;
}

void BaseUI::setBaseState(int value) {
    if (StatusObject* machine = statusObject()) machine->setStatus(value);
    else Debuger::LogError("setBaseState without a state machine on " + owner().name());
}

// Always returns a usable map, but update() does not tick scratch_, so actions registered on a
// window without a machine do not run from there.
StatusObject::ActionMap& BaseUI::statusActions() {
    StatusObject* machine = statusObject();
    return machine ? machine->statusActions : scratch_.statusActions;
}

StatusObject::UpdateActionMap& BaseUI::updateActions() {
    StatusObject* machine = statusObject();
    return machine ? machine->updateActions : scratch_.updateActions;
}

StatusObject::ActionMap& BaseUI::leaveActions() {
    StatusObject* machine = statusObject();
    return machine ? machine->leaveActions : scratch_.leaveActions;
}

// The current value is passed as the default, so a field left out of the template keeps it. An
// unknown placement name is reported and showPosType stays unchanged.
void BaseUI::readFields(QuillHost::FieldReader& fields) {
    EventTriggerListener::readFields(fields);
    uiBoxPath_ = fields.text("UIbox", uiBoxPath_);
    if (fields.has("showPosType")) {
        std::string name = fields.text("showPosType");
        if (auto type = enumFromName<UI_pt_ShowType>(name)) showPosType = *type;
        else fields.fail("showPosType", "not a placement: " + name);
    }
    waitTime = fields.number("waitTime", waitTime);
}

} // namespace QuillFrameWork
