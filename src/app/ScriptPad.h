#pragma once
// A game pad for input scripts: a virtual SDL game controller, so that the
// game reads its buttons exactly as a plugged-in pad's (device added,
// SDL_CONTROLLERBUTTON events, our SdlGamepads). It is attached once the
// game has started SDL's game-controller part, a few frames in.
namespace QuillHost {
class Input;
}
typedef struct _SDL_Joystick SDL_Joystick;

namespace QuillApp {

class ScriptPad {
public:
    ScriptPad() = default;
    ~ScriptPad();
    ScriptPad(const ScriptPad&) = delete;
    ScriptPad& operator=(const ScriptPad&) = delete;

    // Attaches the pad when it can; true once the game has taken it.
    bool ready(const QuillHost::Input& input);
    // False when SDL has no virtual pads (the reason is logged).
    bool failed() const { return failed_; }
    // A button (QuillHost::GamepadButton) down or up; the game sees it at its next poll.
    void set(int button, bool down);

private:
    void attach();

    SDL_Joystick* joystick_ = nullptr;
    int deviceIndex_ = -1;
    bool failed_ = false;
};

} // namespace QuillApp
