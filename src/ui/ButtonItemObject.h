#pragma once
// A list entry that is a button: start() finds the button on the entry's
// object and routes its click to clickAction(); stop() lets go of it. The
// base clickAction() raises onClickAction.
#include "core/Event.h"
#include "host/WeakRef.h"
#include "ui/UIItemObject.h"

namespace QuillHost {
class Button;
}

namespace QuillFrameWork {

class ButtonItemObject : public UIItemObject {
public:
    QuillHost::Button* btn = nullptr;
    Event<> onClickAction;

    void start() override;
    void stop() override;
    virtual void clickAction();

private:
    // The button may go with its object before stop() is called.
    QuillHost::WeakRef<QuillHost::Button> hooked_;
};

} // namespace QuillFrameWork
