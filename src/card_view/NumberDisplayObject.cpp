/*
 * Holds a real and a shown number, each with its own lock and change event.
 */
#include "card_view/NumberDisplayObject.h"

NumberDisplayObject::NumberDisplayObject(int startValue) : value(startValue), displayValue(startValue) {}

void NumberDisplayObject::setValue(int val, bool refreshDisplay) {
    if (lockValue || val == value) return;
    value = val;
    // From 5 and 5, setValue(3, false) leaves 5 on show until refresh().
    if (refreshDisplay && !lockDisplayValue) {
        displayValue = val;
        onDisplayChangeAction.invoke(displayValue);
    }
    onValueChangeAction.invoke(value);
}

void NumberDisplayObject::setDisplayValue(int val) {
    // Unlike setValue(), this raises its event even when the number stays the same.
    if (lockDisplayValue) return;
    displayValue = val;
    onDisplayChangeAction.invoke(displayValue);
}

void NumberDisplayObject::refresh() { setDisplayValue(value); }
