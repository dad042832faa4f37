#pragma once
// An on/off switch. A click flips it; onValueChanged reports the new state.
#include "host/Selectable.h"
#include "core/Event.h"

namespace QuillHost {

class Toggle : public Selectable {
public:
    QuillFrameWork::Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    void readFields(FieldReader& fields) override;
    std::unique_ptr<Component> clone() const override;

protected:
    void onClicked(PointerEventData& data) override;

private:
    bool isOn_ = false;
};

} // namespace QuillHost
