/*
 * Translates SDL key, text, pointer, button and wheel events into calls on the engine's Input.
 * handle is the entry point: it picks the event type, converts codes through the two static
 * lookups and coordinates through the caller's toCanvas, then pushes the result. Nothing is
 * remembered between events. The return value tells the caller whether the event type belongs
 * here, not whether something was pushed.
 */
#include "host/sdl/SdlInput.h"

#include "host/Input.h"

#include <SDL.h>

namespace QuillHost {

KeyCode SdlInput::keyCodeOf(int k) {
    // SDL numbers letters, digits and F1 to F12 consecutively, so an offset is enough as long as
    // KeyCode lists each group in the same unbroken order: SDLK_c is 2 past SDLK_a and becomes A +
    // 2.
    if (k >= SDLK_a && k <= SDLK_z) return KeyCode(int(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCode(int(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    default: return KeyCode::None;
    }
}

int SdlInput::mouseButtonOf(int b) {
    switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

bool SdlInput::handle(const SDL_Event& e, Input& input, const PointMapper& toCanvas) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // An unmapped key is pushed too, as KeyCode::None, and auto-repeat is passed on as a flag
        // rather than filtered.
        input.pushKey(keyCodeOf(e.key.keysym.sym), e.type == SDL_KEYDOWN, e.key.repeat != 0);
        return true;
    case SDL_TEXTINPUT:
        input.pushText(e.text.text);
        return true;
    case SDL_MOUSEMOTION:
        input.pushPointerPosition(toCanvas(float(e.motion.x), float(e.motion.y)));
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = mouseButtonOf(e.button.button);
        // Extra buttons are consumed without moving the pointer or pushing a press.
        if (b < 0) return true;
        // The press happens where the button is, even without a motion first.
        input.pushPointerPosition(toCanvas(float(e.button.x), float(e.button.y)));
        input.pushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
        return true;
    }
    case SDL_MOUSEWHEEL: {
        float dx = e.wheel.preciseX, dy = e.wheel.preciseY;
        // With flipped scrolling SDL reports both axes negated; undoing that gives Input one sign
        // convention.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            dx = -dx;
            dy = -dy;
        }
        input.pushWheel({dx, dy});
        return true;
    }
    default: return false;
    }
}

} // namespace QuillHost
