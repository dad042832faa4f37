#pragma once
// The keyboard, mouse and game pad the runner's hands press. In quill-sim
// they are the headless backend's; when the desktop game plays itself
// under an input script they are the window's own devices. What is pressed
// between two frames reaches the game at the start of the next one.
#include "host/KeyCode.h"
#include "host/Vector.h"

#include <memory>

namespace QuillHost {
class NullBackend;
}

namespace QuillTools {

class SimDevices {
public:
    virtual ~SimDevices() = default;

    virtual void pressKey(QuillHost::KeyCode key) = 0;
    virtual void releaseKey(QuillHost::KeyCode key) = 0;
    // Where the pointer is, in the pointer's own units (as the hit test reads them).
    virtual void movePointer(QuillHost::Vector2 position) = 0;
    virtual void pressMouse(int button = 0) = 0;
    virtual void releaseMouse(int button = 0) = 0;
    // A game-pad button (QuillHost::GamepadButton).
    virtual void pressPad(int button) = 0;
    virtual void releasePad(int button) = 0;

    // The headless backend's devices.
    static std::unique_ptr<SimDevices> headless(QuillHost::NullBackend& backend);
};

} // namespace QuillTools
