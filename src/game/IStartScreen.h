#pragma once
// The screen the game flow shows between battles (state Education). It
// chooses the next level and calls GameStart::tryEnterBattle.
namespace QuillHost {
class Camera;
}

class GameStart;

namespace QuillFrameWork {

class IStartScreen {
public:
    virtual ~IStartScreen() = default;
    // Shows the screen; camera is the flow controller's (may be none).
    virtual void open(GameStart& flow, QuillHost::Camera* camera) = 0;
};

} // namespace QuillFrameWork
