#pragma once
// The game's start screen: the window StartUI over the room, opened with
// every other window closed and the flow controller's camera as its one
// parameter.
#include "game/IStartScreen.h"

namespace QuillFrameWork {

class WindowStartScreen : public IStartScreen {
public:
    void open(GameStart& flow, QuillHost::Camera* camera) override;
};

} // namespace QuillFrameWork
