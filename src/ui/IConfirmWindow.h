#pragma once
// A window whose confirm button the game flow listens to (the login window
// and the failure window of the account service). The window class
// implements it beside BaseUI; the flow finds it on the opened window.
#include "core/Event.h"

namespace QuillFrameWork {

class IConfirmWindow {
public:
    virtual ~IConfirmWindow() = default;
    virtual Event<>& confirmEvent() = 0;
};

} // namespace QuillFrameWork
