/*
 * Flips an on/off state at each click and tells listeners when it changes.
 */
#include "host/Toggle.h"

#include "host/FieldReader.h"

namespace QuillHost {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    // Stored before the event, so a listener asking isOn() gets the new state.
    isOn_ = on;
    onValueChanged.invoke(on);
}

void Toggle::onClicked(PointerEventData&) { setIsOn(!isOn_); }

void Toggle::readFields(FieldReader& fields) {
    Selectable::readFields(fields);
    isOn_ = fields.flag("isOn", isOn_);
}

std::unique_ptr<Component> Toggle::clone() const {
    auto c = std::make_unique<Toggle>();
    copySelectableTo(*c);
    c->isOn_ = isOn_;
    return c;
}

} // namespace QuillHost
