#pragma once
// A number with a real value and the value the card face shows. Game logic
// changes the real value at once and lets the shown one catch up when the
// hit lands, so the face never gives an outcome away before its animation.
#include "core/Event.h"

class NumberDisplayObject {
public:
    // Starts with both values at startValue.
    explicit NumberDisplayObject(int startValue = 0);

    // Nothing while lockValue is set or when val is the current value.
    // Otherwise stores it; with refreshDisplay (and the display not locked)
    // the shown value follows and onDisplayChangeAction is raised first;
    // then onValueChangeAction.
    void setValue(int val, bool refreshDisplay = true);
    // Sets only the shown value (unless the display is locked).
    void setDisplayValue(int val);
    // The shown value catches up with the real one (unless locked).
    void refresh();

    int value = 0;
    int displayValue = 0;
    bool lockDisplayValue = false;
    bool lockValue = false;

    // Both carry the number that changed: the new value, the new shown value.
    QuillFrameWork::Event<int> onValueChangeAction;
    QuillFrameWork::Event<int> onDisplayChangeAction;
};
