#pragma once
// One named button or axis of the input settings: which keys, mouse button,
// game-pad buttons and stick drive it.
#include "host/KeyCode.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillHost {

struct InputBinding {
    std::string name;
    std::vector<KeyCode> positiveKeys;
    std::vector<KeyCode> negativeKeys; // axes only
    std::vector<int> positiveGamepadButtons;
    std::vector<int> negativeGamepadButtons; // axes only
    std::optional<int> mouseButton;
    std::optional<GamepadAxis> gamepadAxis;
    bool invertGamepadAxis = false;
    float deadZone = 0.19f;
    // Units per second that getAxis moves towards the keys' value, and back
    // to 0 when released.
    float sensitivity = 3.f;
    float gravity = 3.f;
};

// The default settings: "Yes", "No", "Fire3", "MouseL", "Vertical", "Horizontal".
std::vector<InputBinding> defaultInputBindings();

} // namespace QuillHost
