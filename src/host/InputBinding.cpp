/*
 * Builds the bindings that Input installs in its constructor, one block for each. Their names are
 * the exact strings that getButton and getAxis look up, and dead zone, sensitivity and gravity
 * keep the defaults of InputBinding.
 */
#include "host/InputBinding.h"

namespace QuillHost {

std::vector<InputBinding> defaultInputBindings() {
    std::vector<InputBinding> b;
    {
        InputBinding yes;
        yes.name = "Yes";
        yes.positiveKeys = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space, KeyCode::J};
        yes.positiveGamepadButtons = {GamepadButton::A};
        b.push_back(yes);
    }
    {
        InputBinding no;
        no.name = "No";
        no.positiveKeys = {KeyCode::Escape, KeyCode::Backspace, KeyCode::K};
        no.positiveGamepadButtons = {GamepadButton::B};
        b.push_back(no);
    }
    {
        InputBinding fire3;
        fire3.name = "Fire3";
        fire3.positiveKeys = {KeyCode::LeftShift, KeyCode::L};
        fire3.positiveGamepadButtons = {GamepadButton::X};
        b.push_back(fire3);
    }
    {
        InputBinding mouse;
        mouse.name = "MouseL";
        // 0 is a real button number; a binding without a mouse button leaves this optional empty.
        mouse.mouseButton = 0;
        b.push_back(mouse);
    }
    {
        InputBinding v;
        v.name = "Vertical";
        v.positiveKeys = {KeyCode::UpArrow, KeyCode::W};
        v.negativeKeys = {KeyCode::DownArrow, KeyCode::S};
        // The D-pad counts as keys: getAxis smooths it, and while it is held the stick is ignored.
        v.positiveGamepadButtons = {GamepadButton::DpadUp};
        v.negativeGamepadButtons = {GamepadButton::DpadDown};
        v.gamepadAxis = GamepadAxis::LeftY;
        // Sticks report down as positive; the game wants up positive.
        v.invertGamepadAxis = true;
        b.push_back(v);
    }
    {
        InputBinding h;
        h.name = "Horizontal";
        h.positiveKeys = {KeyCode::RightArrow, KeyCode::D};
        h.negativeKeys = {KeyCode::LeftArrow, KeyCode::A};
        h.positiveGamepadButtons = {GamepadButton::DpadRight};
        h.negativeGamepadButtons = {GamepadButton::DpadLeft};
        // Not inverted, unlike "Vertical": the stick's sign is passed on as it is.
        h.gamepadAxis = GamepadAxis::LeftX;
        b.push_back(h);
    }
    return b;
}

} // namespace QuillHost
