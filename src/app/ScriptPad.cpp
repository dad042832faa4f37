/*
 * Keeps a virtual SDL controller and turns script button presses into its button states. ready()
 * has to be polled: the first call after SDL's game-controller part is up attaches the pad, and
 * set() does nothing until then.
 */
#include "app/ScriptPad.h"

#include "core/Debuger.h"
#include "host/Input.h"
#include "host/sdl/SdlGamepads.h"

#include <SDL.h>

namespace QuillApp {

using QuillFrameWork::Debuger;

ScriptPad::~ScriptPad() {
    if (joystick_) SDL_JoystickClose(joystick_);
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
}

void ScriptPad::attach() {
    // Every controller button and axis, in SDL's controller order, so that
    // the pad's automatic mapping numbers them as SDL_CONTROLLER_BUTTON_*.
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    // One bit per axis: with SDL's six axes, (1 << 6) - 1 = 63 sets bits 0 to 5.
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1u;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1u;
    desc.name = "Quill script pad";
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    if (deviceIndex_ >= 0) joystick_ = SDL_JoystickOpen(deviceIndex_);
    if (!joystick_) {
        failed_ = true;
        Debuger::LogError(std::string("the script's game pad could not be attached: ") + SDL_GetError());
        return;
    }
    Debuger::Log("the script's game pad is attached");
}

bool ScriptPad::ready(const QuillHost::Input& input) {
    // failed_ keeps a failed attach from being tried and logged again on the next poll.
    if (!joystick_ && !failed_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) attach();
    return joystick_ && input.gamepadConnected();
}

void ScriptPad::set(int button, bool down) {
    if (!joystick_) return;
    // buttonOf goes from SDL's number to the game's, so the way back is a search; a button without
    // a match is ignored.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (QuillHost::SdlGamepads::buttonOf(b) == button) {
            SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
            return;
        }
}

} // namespace QuillApp
