/*
 * Feeds SDL controller events into the game's Input. handle routes each event: added and removed
 * devices go to open and close, which keep the table of open pads, while buttons and axes are
 * translated to the game's numbers and pushed. No pad id is passed on, so several pads act
 * together as one. start has to bring up the controller subsystem before SDL reports such devices.
 */
#include "host/sdl/SdlGamepads.h"

#include "host/Input.h"
#include "host/KeyCode.h"
#include "core/Debuger.h"

#include <SDL.h>

#include <algorithm>

namespace QuillHost {

using QuillFrameWork::Debuger;

SdlGamepads::~SdlGamepads() {
    // Pads are closed while the subsystem is still up, since shutting it down can free what these
    // pointers refer to.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void SdlGamepads::start() {
    if (started_) return;
    // Set before the attempt, so a failed start is not tried again by later calls.
    started_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debuger::LogWarning(std::string("game pads are not available: ") + SDL_GetError());
        return;
    }
    // Pads already plugged in arrive as "device added" events.
}

// Spelled out case by case, so the game's numbering need not follow SDL's. handle drops a button
// that gives -1.
int SdlGamepads::buttonOf(int b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    default: return -1;
    }
}

int SdlGamepads::axisOf(int a) {
    switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return int(GamepadAxis::LeftX);
    case SDL_CONTROLLER_AXIS_LEFTY: return int(GamepadAxis::LeftY);
    case SDL_CONTROLLER_AXIS_RIGHTX: return int(GamepadAxis::RightX);
    case SDL_CONTROLLER_AXIS_RIGHTY: return int(GamepadAxis::RightY);
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return int(GamepadAxis::LeftTrigger);
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return int(GamepadAxis::RightTrigger);
    default: return -1;
    }
}

void SdlGamepads::open(int deviceIndex, Input& input) {
    // Joysticks for which SDL has no controller mapping are passed over.
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Debuger::LogWarning(std::string("game pad could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index is only a position in SDL's current list and can shift as pads come and go.
    // The instance id stays with the pad while it is connected, and removal, button and axis
    // events carry it, so it is the key.
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // Opening a pad that is already open only raises SDL's reference count. This close gives that
    // extra reference back, and the stored pointer stays valid.
    if (pads_.count(id)) {
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Debuger::Log(std::string("game pad connected: ") + (name ? name : "unnamed"));
    input.setGamepadConnected(true);
}

void SdlGamepads::close(int instanceId, Input& input) {
    auto it = pads_.find(instanceId);
    // Removal of a device that was never opened ends here.
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    Debuger::Log("game pad disconnected");
    if (pads_.empty()) {
        // Nothing may stay held on a pad that is gone.
        for (int b = 0; b < kGamepadButtonCount; ++b) input.pushGamepadButton(b, false);
        for (int a = 0; a < int(GamepadAxis::Count); ++a) input.pushGamepadAxis(GamepadAxis(a), 0.f);
        input.setGamepadConnected(false);
    }
}

// True means the event was of a game-pad kind, even if nothing reached Input, as with an unmapped
// button.
bool SdlGamepads::handle(const SDL_Event& e, Input& input) {
    switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: open(e.cdevice.which, input); return true;
    case SDL_CONTROLLERDEVICEREMOVED: close(e.cdevice.which, input); return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        int b = buttonOf(e.cbutton.button);
        if (b >= 0) input.pushGamepadButton(b, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        int a = axisOf(e.caxis.axis);
        if (a >= 0) {
            // SDL's range is lopsided, -32768 to 32767, so each side has its own divisor and both
            // ends land exactly on -1 and 1. No dead zone is applied, and the sign stays SDL's,
            // with down positive on the sticks.
            float v = float(e.caxis.value) / (e.caxis.value < 0 ? 32768.f : 32767.f);
            input.pushGamepadAxis(GamepadAxis(a), std::clamp(v, -1.f, 1.f));
        }
        return true;
    }
    default: return false;
    }
}

} // namespace QuillHost
