// GameSimSession: the hands without a drag. Keys move the battle's focus
// marker with the arrows and pick up and drop with Return, as a player on
// the keyboard does (the pad: d-pad, A and B); clicks lift a card and place
// it. All go through the session's devices, never past the game.
#include "tools/GameSimSession.h"

#include "battle/CardObject.h"
#include "battle/MainCardProto.h"
#include "battle_screen/FightUI.h"
#include "battle_screen/TableFocus.h"
#include "core/EnumTable.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "presentation/GameSettings.h"
#include "ui/BaseUI.h"

namespace QuillTools {
namespace {

using QuillFrameWork::EnumCtrlerType;
using QuillFrameWork::SlotName;
using QuillHost::KeyCode;

std::string slotText(SlotName slot) { return std::string(QuillFrameWork::enumName(slot)); }

KeyCode keyFor(EnumCtrlerType direction) {
    switch (direction) {
    case EnumCtrlerType::Up: return KeyCode::UpArrow;
    case EnumCtrlerType::Down: return KeyCode::DownArrow;
    case EnumCtrlerType::Left: return KeyCode::LeftArrow;
    case EnumCtrlerType::Right: return KeyCode::RightArrow;
    default: return KeyCode::None;
    }
}

// Upper bound on the rounds of the steering loops, so that a focus which keeps moving but misses
// its goal cannot run on for ever.
constexpr int kMostPresses = 16;

// The pad's button for a key of the battle (-1: none).
int padButtonFor(KeyCode key) {
    namespace B = QuillHost::GamepadButton;
    switch (key) {
    case KeyCode::UpArrow: return B::DpadUp;
    case KeyCode::DownArrow: return B::DpadDown;
    case KeyCode::LeftArrow: return B::DpadLeft;
    case KeyCode::RightArrow: return B::DpadRight;
    case KeyCode::Return: return B::A;
    case KeyCode::Escape: return B::B;
    default: return -1;
    }
}

} // namespace

// The key is down for one frame and up for the next. Without the second frame, pressing the same
// key again could look to the game like one long press.
void GameSimSession::pressOnce(KeyCode key, bool onPad) {
    const int button = onPad ? padButtonFor(key) : -1;
    if (button >= 0) devices_.pressPad(button);
    else devices_.pressKey(key);
    stepFrame();
    if (button >= 0) devices_.releasePad(button);
    else devices_.releaseKey(key);
    stepFrame();
}

// The setting is true for the keyboard, so being equal to onPad means that the game counts the
// other device as the one in use. The key is then pressed once more beforehand. A key without a
// pad button goes to the keyboard even when the session plays by pad.
void GameSimSession::pressKey(KeyCode key) {
    const bool onPad = inputKind() == InputKind::Pad && padButtonFor(key) >= 0;
    if (QuillFrameWork::GameSettings::isKeyboardOrGamePad() == onPad) pressOnce(key, onPad);
    pressOnce(key, onPad);
}

// Checks before each step, so a window that already takes keys costs no frame.
bool GameSimSession::waitForKeys(QuillFrameWork::BaseUI& window) {
    // The grace time is 0.3 s of real time: a little more than that.
    for (int i = 0; i < 30; ++i) {
        if (window.UIReady && window.CtrlerIsActive() && !window.waitToCtrlerIsActive) return true;
        stepFrame();
    }
    return false;
}

// Moves the focus marker card by card until it stands on the wanted one. The direction is asked
// for anew each round from where the marker is, since a press may land on another card than
// expected.
bool GameSimSession::steerTo(CardObject* card) {
    FightUI* f = fight();
    TableFocus* focus = f ? f->tableFocus() : nullptr;
    if (!focus) return false;
    // With no card focused there is nothing to steer from; one arrow press is meant to bring the
    // marker onto the table.
    if (!focus->focused()) pressKey(KeyCode::DownArrow);
    for (int i = 0; i < kMostPresses && focus->focused() != card; ++i) {
        CardObject* before = focus->focused();
        pressKey(keyFor(focus->directionTo(card)));
        // The first direction left the marker where it was, so a second one is asked for with the
        // flag set. If that does not move it either, further rounds would repeat the same presses,
        // and the steering fails.
        if (focus->focused() == before) pressKey(keyFor(focus->directionTo(card, true)));
        if (focus->focused() == before) return false;
    }
    return focus->focused() == card;
}

// Steers to the source, picks it up with Return, steers to the target and drops with Return. Both
// cards are looked up at the start and followed by pointer, because the slots may change once the
// card is held.
StepOutcome GameSimSession::dragByKeys(SlotName from, SlotName onto) {
    FightUI* f = fight();
    CardObject* source = cardIn(from);
    CardObject* target = cardIn(onto);
    if (!f || !f->tableFocus()) return StepOutcome::failure("there is no battle table to play by keys");
    if (!source) return StepOutcome::failure("slot " + slotText(from) + " holds no card");
    if (!target) return StepOutcome::failure("slot " + slotText(onto) + " holds no card");
    if (!waitForKeys(*f)) return StepOutcome::failure("the battle screen takes no keys");
    TableFocus& focus = *f->tableFocus();
    if (!steerTo(source)) return StepOutcome::failure("the arrow keys do not reach the card in " + slotText(from));
    pressKey(KeyCode::Return);
    // A press reports nothing by itself, so what the focus now holds tells whether the pick-up
    // worked.
    if (focus.held() != source) return StepOutcome::failure("the card in " + slotText(from) + " cannot be picked up now");
    if (!steerTo(target)) {
        // The source is still held here; Escape is sent so that the next move does not begin with
        // a card in hand.
        pressKey(KeyCode::Escape);
        return StepOutcome::failure("the arrow keys do not reach the card in " + slotText(onto) + " with the card in " +
                                    slotText(from));
    }
    pressKey(KeyCode::Return);
    return dropTaken(source, target, from, onto);
}

// Lifts the source with one click and places it with another, with the button up in between.
// held() shows whether the first click took, and dropTaken judges the second.
StepOutcome GameSimSession::dragByClicks(SlotName from, SlotName onto) {
    FightUI* f = fight();
    CardObject* source = cardIn(from);
    CardObject* target = cardIn(onto);
    if (!f || !f->tableFocus()) return StepOutcome::failure("there is no battle table to play by clicks");
    if (!source) return StepOutcome::failure("slot " + slotText(from) + " holds no card");
    if (!target) return StepOutcome::failure("slot " + slotText(onto) + " holds no card");
    QuillHost::SceneObject* sourceView = viewOf(source);
    if (!sourceView) return StepOutcome::failure("the card in " + slotText(from) + " has no view on the table");
    auto start = reach(*sourceView);
    if (!start) return StepOutcome::failure(unreachable(from, *sourceView));
    hand_.click(*start);
    if (f->tableFocus()->held() != source) return StepOutcome::failure("the card in " + slotText(from) + " cannot be lifted now");
    // The table tilts while a card is lifted: aim at the target where it is now.
    if (!hoverOnto(target, 3)) {
        // The source is still lifted when the aim fails, so mouse button 1 is pressed and let go,
        // each in a frame of its own, before the failure is returned.
        devices_.pressMouse(1);
        stepFrame();
        devices_.releaseMouse(1);
        stepFrame();
        return StepOutcome::failure("the card in " + slotText(onto) + " does not take the card in " + slotText(from));
    }
    QuillHost::SceneObject* targetView = viewOf(target);
    auto at = targetView ? reach(*targetView) : std::nullopt;
    if (!at) return StepOutcome::failure(unreachable(onto, *targetView));
    hand_.click(*at);
    return dropTaken(source, target, from, onto);
}

// Moves the window's selected button, NowBtnID, to id with the arrows and then presses Return.
// Success means that Return was sent on the right button, not that the window acted on it.
StepOutcome GameSimSession::pressByKeys(QuillFrameWork::BaseUI& window, int id, const std::string& what) {
    if (!waitForKeys(window)) return StepOutcome::failure(what + ": the window takes no keys");
    for (int i = 0; i < kMostPresses && window.NowBtnID != id; ++i) {
        int before = window.NowBtnID;
        EnumCtrlerType key = EnumCtrlerType::Down;
        // Here the buttons are taken to run downwards by number: from 3 to 1 the key is Up, from 1
        // to 3 it is Down.
        if (window.changeType == 0) {
            key = id < before ? EnumCtrlerType::Up : EnumCtrlerType::Down;
        } else if (before != 0 && window.rectPtDic.count(before) && window.rectPtDic.count(id)) {
            // The longer side of the way decides, with y growing upwards. For d = (30, -80) the
            // key is Down; for (90, -80) it is Right.
            QuillHost::Vector2 d = window.rectPtDic.at(id) - window.rectPtDic.at(before);
            if (std::abs(d.x) > std::abs(d.y)) key = d.x > 0.f ? EnumCtrlerType::Right : EnumCtrlerType::Left;
            else key = d.y > 0.f ? EnumCtrlerType::Up : EnumCtrlerType::Down;
        }
        pressKey(keyFor(key));
        // An arrow that changes nothing would change nothing next time either, so this stops
        // before the limit is used up.
        if (window.NowBtnID == before) return StepOutcome::failure(what + " is not reached by the arrow keys");
    }
    if (window.NowBtnID != id) return StepOutcome::failure(what + " is not reached by the arrow keys");
    pressKey(KeyCode::Return);
    return StepOutcome::success();
}

} // namespace QuillTools
