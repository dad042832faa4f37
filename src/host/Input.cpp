/*
 * Turns raw device events into the state the game reads during one frame. The push methods queue
 * button, pointer, wheel and text input, and beginFrame applies the queues in arrival order, while
 * stick values skip the queue and are written straight to axes_. The getters only read, so their
 * answers on buttons change at beginFrame and nowhere else. Named buttons and axes go through
 * bindings_, and smoothedAxes_ holds one value per binding at the same index.
 */
#include "host/Input.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

Input::Input() { setBindings(defaultInputBindings()); }

// Replaces all bindings and restarts each smoothed axis at 0, so no axis inherits the value of
// another binding that had its index. Pointers from binding() do not outlive this call.
void Input::setBindings(std::vector<InputBinding> bindings) {
    bindings_ = std::move(bindings);
    // The size comes from bindings_, since the parameter has been moved from by now.
    smoothedAxes_.assign(bindings_.size(), 0.f);
}

// Linear search with exact, case-sensitive comparison; if two bindings share a name, the first one
// wins.
const InputBinding* Input::binding(std::string_view name) const {
    for (auto& b : bindings_)
        if (b.name == name) return &b;
    return nullptr;
}

void Input::pushKey(KeyCode key, bool down, bool isRepeat) {
    // Dropping None and everything from Count up here lets stateOf use the code as an array index
    // without a check.
    if (isRepeat || key == KeyCode::None || key >= KeyCode::Count) return;
    pending_.push_back({Pending::Kind::Key, static_cast<int>(key), down});
}

void Input::pushMouseButton(int button, bool down) {
    if (button < 0 || button >= kMouseButtonCount) return;
    pending_.push_back({Pending::Kind::Mouse, button, down});
    // The click also goes to the pointer queue. It takes the position of the last queued event, so
    // a move to (5, 5) followed by a click in the same frame clicks at (5, 5) and not at the older
    // pointer_.
    pendingPointer_.push_back({down ? RawPointerEvent::Kind::Down : RawPointerEvent::Kind::Up,
                               pendingPointer_.empty() ? pointer_ : pendingPointer_.back().position, button, {}});
}

void Input::pushPointerPosition(Vector2 position) {
    pendingPointer_.push_back({RawPointerEvent::Kind::Move, position, 0, {}});
}

void Input::pushWheel(Vector2 delta) {
    // Deltas add up over the frame for mouseScrollDelta, while each one also stays a separate
    // pointer event.
    pendingWheel_ += delta;
    pendingPointer_.push_back({RawPointerEvent::Kind::Wheel,
                               pendingPointer_.empty() ? pointer_ : pendingPointer_.back().position, 0, delta});
}

void Input::pushGamepadButton(int button, bool down) {
    if (button < 0 || button >= kGamepadButtonCount) return;
    pending_.push_back({Pending::Kind::Pad, button, down});
}

void Input::pushGamepadAxis(GamepadAxis axis, float value) {
    int i = static_cast<int>(axis);
    if (i < 0 || i >= static_cast<int>(GamepadAxis::Count)) return;
    // Takes effect at once, without waiting for beginFrame; a value such as 1.2 is stored as 1.
    axes_[static_cast<size_t>(i)] = std::clamp(value, -1.f, 1.f);
}

void Input::pushText(std::string_view utf8) { pendingText_ += utf8; }

// Queues releases instead of clearing the states, so the next beginFrame reports them as ordinary
// "up" edges. Sticks have no edges and are zeroed directly.
void Input::releaseAll() {
    for (int k = 0; k < static_cast<int>(KeyCode::Count); ++k)
        if (keys_[static_cast<size_t>(k)].held) pending_.push_back({Pending::Kind::Key, k, false});
    for (int m = 0; m < kMouseButtonCount; ++m)
        if (mouse_[static_cast<size_t>(m)].held) pushMouseButton(m, false);
    for (int p = 0; p < kGamepadButtonCount; ++p)
        if (pad_[static_cast<size_t>(p)].held) pending_.push_back({Pending::Kind::Pad, p, false});
    axes_.fill(0.f);
}

// Expects a code already range-checked by the push methods or taken from the loops in releaseAll.
Input::ButtonState& Input::stateOf(const Pending& p) {
    switch (p.kind) {
    case Pending::Kind::Mouse: return mouse_[static_cast<size_t>(p.code)];
    case Pending::Kind::Pad: return pad_[static_cast<size_t>(p.code)];
    case Pending::Kind::Key: break;
    }
    return keys_[static_cast<size_t>(p.code)];
}

// Sets an edge flag only when held really changes, and never clears one. A press and release
// within one frame therefore ends with down and up both true and held false.
void Input::press(ButtonState& s, bool down) {
    if (down) {
        if (!s.held) s.down = true;
        s.held = true;
    } else {
        if (s.held) s.up = true;
        s.held = false;
    }
}

// Runs once per step, before the game reads input. Last frame's edges must be cleared before the
// queue is applied, or a button that changes in both frames would lose its new edge.
void Input::beginFrame(float unscaledDeltaTime) {
    // Only last frame's presses and releases have a down or up to clear;
    // every button is looked at only when something happened.
    for (const Pending& p : changedLastFrame_) {
        ButtonState& s = stateOf(p);
        s.down = s.up = false;
    }
    changedLastFrame_.clear();
    anyDown_ = false;
    for (const Pending& p : pending_) {
        ButtonState& s = stateOf(p);
        press(s, p.down);
        // A button listed twice is merely cleared twice next frame.
        if (s.down || s.up) changedLastFrame_.push_back(p);
        anyDown_ = anyDown_ || s.down;
    }
    pending_.clear();

    framePointerEvents_ = std::move(pendingPointer_);
    // A moved-from vector has unspecified contents, so the clear is what guarantees an empty
    // queue; the same goes for pendingText_ below.
    pendingPointer_.clear();
    // Every event kind carries a position, so the last event of the frame decides where the
    // pointer is.
    for (auto& e : framePointerEvents_) pointer_ = e.position;
    wheel_ = pendingWheel_;
    pendingWheel_ = {};
    text_ = std::move(pendingText_);
    pendingText_.clear();

    // Smoothed axes move towards the keys' value at `sensitivity` units a
    // second, fall back at `gravity`, and snap through 0 on reversal.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        float target = 0.f;
        // Stays 0 when opposite keys are held together, which sends the axis down the gravity
        // branch.
        if (keyDriven(b)) target = rawAxisValue(b);
        float& v = smoothedAxes_[i];
        if (target != 0.f) {
            if ((target > 0.f && v < 0.f) || (target < 0.f && v > 0.f)) v = 0.f;
            float stepTo = b.sensitivity * unscaledDeltaTime;
            // With sensitivity 3 and a step of 0.1 s the axis goes 0.3, 0.6, 0.9, then 1, as min
            // stops it at the target. If the opposite key takes over at 0.6, v is set to 0 above
            // and reaches -0.3 in the same frame.
            v = target > v ? std::min(target, v + stepTo) : std::max(target, v - stepTo);
        } else {
            float stepBack = b.gravity * unscaledDeltaTime;
            // Clamping ends the fall at exactly 0: from 0.2 a step of 0.3 gives 0, not -0.1.
            // getAxis relies on this when it compares with 0 to hand over to the stick.
            v = v > 0.f ? std::max(0.f, v - stepBack) : std::min(0.f, v + stepBack);
        }
    }
}

bool Input::anyKey() const {
    for (auto& s : keys_)
        if (s.held) return true;
    for (auto& s : mouse_)
        if (s.held) return true;
    for (auto& s : pad_)
        if (s.held) return true;
    return false;
}

// Stays true for a key tapped within one frame, when anyKey already reads false.
bool Input::anyKeyDown() const { return anyDown_; }

bool Input::getMouseButton(int b) const { return b >= 0 && b < kMouseButtonCount && mouse_[static_cast<size_t>(b)].held; }
bool Input::getMouseButtonDown(int b) const {
    return b >= 0 && b < kMouseButtonCount && mouse_[static_cast<size_t>(b)].down;
}
bool Input::getMouseButtonUp(int b) const { return b >= 0 && b < kMouseButtonCount && mouse_[static_cast<size_t>(b)].up; }
bool Input::getGamepadButton(int b) const {
    return b >= 0 && b < kGamepadButtonCount && pad_[static_cast<size_t>(b)].held;
}
bool Input::getGamepadButtonDown(int b) const {
    return b >= 0 && b < kGamepadButtonCount && pad_[static_cast<size_t>(b)].down;
}
bool Input::getGamepadButtonUp(int b) const {
    return b >= 0 && b < kGamepadButtonCount && pad_[static_cast<size_t>(b)].up;
}

namespace {
// Runs the test on a binding's sources until one passes; kind is 0 for a key, 1 for a mouse button
// and 2 for a pad button. Negative keys and buttons are left out, so "Horizontal" read as a button
// answers only to its positive side.
template <typename F>
bool anyOf(const InputBinding& b, F test) {
    for (KeyCode k : b.positiveKeys)
        if (test(0, static_cast<int>(k))) return true;
    for (int p : b.positiveGamepadButtons)
        if (test(2, p)) return true;
    // Checks that a button is set, not its number, so button 0 works.
    if (b.mouseButton && test(1, *b.mouseButton)) return true;
    return false;
}
} // namespace

bool Input::getButton(std::string_view name) const {
    const InputBinding* b = binding(name);
    return b && anyOf(*b, [&](int kind, int code) {
        // Key codes index keys_ directly and must lie below Count; mouse and pad codes go through
        // getters that check the range.
        return kind == 0 ? keys_[static_cast<size_t>(code)].held
                         : kind == 1 ? getMouseButton(code) : getGamepadButton(code);
    });
}

// Each source counts by itself: pressing Space while Return is held is a new press of "Yes".
bool Input::getButtonDown(std::string_view name) const {
    const InputBinding* b = binding(name);
    return b && anyOf(*b, [&](int kind, int code) {
        return kind == 0 ? keys_[static_cast<size_t>(code)].down
                         : kind == 1 ? getMouseButtonDown(code) : getGamepadButtonDown(code);
    });
}

bool Input::getButtonUp(std::string_view name) const {
    const InputBinding* b = binding(name);
    return b && anyOf(*b, [&](int kind, int code) {
        return kind == 0 ? keys_[static_cast<size_t>(code)].up
                         : kind == 1 ? getMouseButtonUp(code) : getGamepadButtonUp(code);
    });
}

// Decides whether keys and pad buttons or the stick supply an axis. It is also true when both
// sides are held and cancel out, so the stick does not step in then.
bool Input::keyDriven(const InputBinding& b) const {
    auto held = [&](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return keys_[static_cast<size_t>(k)].held; });
    };
    auto padHeld = [&](const std::vector<int>& bs) {
        return std::any_of(bs.begin(), bs.end(), [&](int p) { return getGamepadButton(p); });
    };
    return held(b.positiveKeys) || held(b.negativeKeys) || padHeld(b.positiveGamepadButtons) ||
           padHeld(b.negativeGamepadButtons);
}

// Several keys on one side count once: W with UpArrow gives 1, and adding S gives 0.
float Input::rawAxisValue(const InputBinding& b) const {
    float v = 0.f;
    auto held = [&](const std::vector<KeyCode>& keys) {
        return std::any_of(keys.begin(), keys.end(), [&](KeyCode k) { return keys_[static_cast<size_t>(k)].held; });
    };
    auto padHeld = [&](const std::vector<int>& bs) {
        return std::any_of(bs.begin(), bs.end(), [&](int p) { return getGamepadButton(p); });
    };
    if (held(b.positiveKeys) || padHeld(b.positiveGamepadButtons)) v += 1.f;
    if (held(b.negativeKeys) || padHeld(b.negativeGamepadButtons)) v -= 1.f;
    return v;
}

namespace {
float stickValue(const InputBinding& b, float raw) {
    if (b.invertGamepadAxis) raw = -raw;
    // Values outside the dead zone are not rescaled: with 0.19, a raw 0.18 reads 0 and 0.2 reads
    // 0.2.
    return std::fabs(raw) < b.deadZone ? 0.f : raw;
}
} // namespace

float Input::getAxisRaw(std::string_view name) const {
    const InputBinding* b = binding(name);
    if (!b) return 0.f;
    if (keyDriven(*b)) return rawAxisValue(*b);
    if (b->gamepadAxis) return stickValue(*b, axes_[static_cast<size_t>(*b->gamepadAxis)]);
    return 0.f;
}

float Input::getAxis(std::string_view name) const {
    // Loops by index instead of calling binding(), because the smoothed value is found by the same
    // index.
    for (size_t i = 0; i < bindings_.size(); ++i) {
        const InputBinding& b = bindings_[i];
        if (b.name != name) continue;
        // After release the falling value is still returned, so the stick is read only once it has
        // reached 0.
        if (smoothedAxes_[i] != 0.f || keyDriven(b)) return smoothedAxes_[i];
        if (b.gamepadAxis) return stickValue(b, axes_[static_cast<size_t>(*b.gamepadAxis)]);
        return 0.f;
    }
    return 0.f;
}

} // namespace QuillHost
