#pragma once
// The input state of the current frame. The backend pushes raw events between
// frames; the host applies them at the start of a step, so "down this frame"
// is true for exactly one step, even for a press and release inside one frame.
// Operating-system key repeats never count as new presses.
#include "host/InputBinding.h"
#include "host/KeyCode.h"
#include "host/Vector.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace QuillHost {

// A pointer happening, in arrival order, as the pointer dispatcher sees it.
struct RawPointerEvent {
    enum class Kind { Move, Down, Up, Wheel };
    Kind kind = Kind::Move;
    Vector2 position;
    int button = 0;
    Vector2 wheel;
};

class Input {
public:
    Input();

    // --- what the backend (or a test) pushes -----------------------------------
    void pushKey(KeyCode key, bool down, bool isRepeat = false);
    void pushMouseButton(int button, bool down);
    void pushPointerPosition(Vector2 position);
    void pushWheel(Vector2 delta);
    void pushGamepadButton(int button, bool down);
    void pushGamepadAxis(GamepadAxis axis, float value);
    void pushText(std::string_view utf8);
    void setGamepadConnected(bool connected) { gamepadConnected_ = connected; }
    // Losing focus releases everything held, so no key sticks.
    void releaseAll();

    // --- what the game reads ---------------------------------------------------
    bool getKey(KeyCode key) const { return keys_[index(key)].held; }
    bool getKeyDown(KeyCode key) const { return keys_[index(key)].down; }
    bool getKeyUp(KeyCode key) const { return keys_[index(key)].up; }
    bool anyKey() const;
    bool anyKeyDown() const;

    bool getMouseButton(int button) const;
    bool getMouseButtonDown(int button) const;
    bool getMouseButtonUp(int button) const;
    Vector2 mousePosition() const { return pointer_; }
    Vector2 mouseScrollDelta() const { return wheel_; }

    bool getGamepadButton(int button) const;
    bool getGamepadButtonDown(int button) const;
    bool getGamepadButtonUp(int button) const;
    float gamepadAxis(GamepadAxis axis) const { return axes_[static_cast<int>(axis)]; }
    bool gamepadConnected() const { return gamepadConnected_; }

    // Named buttons and axes; an unknown name reads as not pressed / 0.
    bool getButton(std::string_view name) const;
    bool getButtonDown(std::string_view name) const;
    bool getButtonUp(std::string_view name) const;
    // Smoothed for keys; sticks read directly (with the dead zone).
    float getAxis(std::string_view name) const;
    // -1, 0 or 1 for keys; the stick value (with the dead zone) for sticks.
    float getAxisRaw(std::string_view name) const;

    const std::string& inputString() const { return text_; }

    bool cursorLocked() const { return cursorLocked_; }
    void setCursorLocked(bool locked) { cursorLocked_ = locked; }
    bool cursorVisible() const { return cursorVisible_; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }

    void setBindings(std::vector<InputBinding> bindings);
    const std::vector<InputBinding>& bindings() const { return bindings_; }
    const InputBinding* binding(std::string_view name) const;

    // --- used by the host ------------------------------------------------------
    void beginFrame(float unscaledDeltaTime);
    const std::vector<RawPointerEvent>& pointerEvents() const { return framePointerEvents_; }

private:
    struct ButtonState {
        bool held = false, down = false, up = false;
    };
    struct Pending {
        enum class Kind { Key, Mouse, Pad } kind;
        int code;
        bool down;
    };
    static int index(KeyCode key) { return static_cast<int>(key); }
    static void press(ButtonState& s, bool down);
    ButtonState& stateOf(const Pending& p);
    float rawAxisValue(const InputBinding& b) const;
    bool keyDriven(const InputBinding& b) const;

    std::array<ButtonState, static_cast<int>(KeyCode::Count)> keys_{};
    std::array<ButtonState, kMouseButtonCount> mouse_{};
    std::array<ButtonState, kGamepadButtonCount> pad_{};
    std::array<float, static_cast<int>(GamepadAxis::Count)> axes_{};
    std::vector<float> smoothedAxes_;
    std::vector<Pending> pending_;
    std::vector<RawPointerEvent> pendingPointer_;
    std::vector<RawPointerEvent> framePointerEvents_;
    Vector2 pointer_;
    Vector2 wheel_;
    Vector2 pendingWheel_;
    std::string text_;
    std::string pendingText_;
    std::vector<InputBinding> bindings_;
    // The buttons whose down or up this frame set, and whether any went down.
    std::vector<Pending> changedLastFrame_;
    bool anyDown_ = false;
    bool gamepadConnected_ = false;
    bool cursorLocked_ = false;
    bool cursorVisible_ = true;
};

} // namespace QuillHost
