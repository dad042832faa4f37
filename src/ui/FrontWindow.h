#pragma once
// What the windows over the start screen share: the placement from the
// first opening parameter, the content box's opening animation, the
// "UI_pause" sound when opened and closed, the key hints, buttons found by
// path and hooked to an action, and unhooking them all on release.
#include "ui/BaseUI.h"

#include <functional>
#include <string>
#include <vector>

namespace QuillHost {
class Button;
}

namespace QuillFrameWork {

class FrontWindow : public BaseUI {
public:
    void SetUI(const ValueList& params) override;
    void OnPlayOpenUIAudio() override;
    void OnPlayCloseUIAudio() override;
    void OnRelease() override;
    void ShowKeyboardOrGamePad(bool isKeyboard) override;

    void Close();

protected:
    // The button at path, hooked to action; registered under id when id > 0.
    QuillHost::Button* hookButton(const std::string& path, int id, std::function<void()> action);
    // Restarts the first clip of the Animation on the object at path.
    void replayOpening(const std::string& path);
    // Takes the placement from the first parameter.
    bool readsPlacement = true;

private:
    std::vector<QuillHost::Button*> hooked_;
};

} // namespace QuillFrameWork
