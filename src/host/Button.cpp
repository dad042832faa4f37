/*
 * Fires onClick on two paths: directly from the pointer's click handler, and through press(),
 * which checks the state first.
 */
#include "host/Button.h"

namespace QuillHost {

void Button::onClicked(PointerEventData&) { onClick.invoke(); }

void Button::press() {
    if (isActiveAndEnabled() && isInteractable()) onClick.invoke();
}

std::unique_ptr<Component> Button::clone() const {
    auto c = std::make_unique<Button>();
    copySelectableTo(*c);
    return c;
}

} // namespace QuillHost
