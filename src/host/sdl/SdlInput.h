#pragma once
// SDL's keyboard, mouse and text events into the engine layer's input.
// Pointer positions arrive in window points and leave in screen units of
// the letterboxed canvas (origin lower-left, y up).
#include "host/KeyCode.h"
#include "host/Vector.h"

#include <functional>

union SDL_Event;

namespace QuillHost {

class Input;

class SdlInput {
public:
    // Window points to canvas units.
    using PointMapper = std::function<Vector2(float x, float y)>;

    static KeyCode keyCodeOf(int sdlKeycode);
    // 0 left, 1 right, 2 middle; -1 for buttons the game does not know.
    static int mouseButtonOf(int sdlButton);
    // True when the event was one of ours.
    static bool handle(const SDL_Event& event, Input& input, const PointMapper& toCanvas);
};

} // namespace QuillHost
