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

// What an input script presses its pad buttons through; the script's parser
// and player need no SDL behind it.
class ScriptPadPort {
public:
    virtual ~ScriptPadPort() = default;
    // Attaches the pad when it can; true once the game has taken it.
    virtual bool ready(const QuillHost::Input& input) = 0;
    // True when the pad cannot be had (the reason is logged).
    virtual bool failed() const = 0;
    // A button (QuillHost::GamepadButton) down or up; the game sees it at its next poll.
    virtual void set(int button, bool down) = 0;
};

class ScriptPad final : public ScriptPadPort {
public:
    ScriptPad() = default;
    ~ScriptPad() override;
    ScriptPad(const ScriptPad&) = delete;
    ScriptPad& operator=(const ScriptPad&) = delete;

    bool ready(const QuillHost::Input& input) override;
    // False when SDL has no virtual pads.
    bool failed() const override { return failed_; }
    void set(int button, bool down) override;

private:
    void attach();

    SDL_Joystick* joystick_ = nullptr;
    int deviceIndex_ = -1;
    bool failed_ = false;
};

} // namespace QuillApp
