#pragma once
// The window's keyboard, mouse and pad as the input script's bot presses
// them: keys and the mouse wait for the game's next poll and go into its
// input there, as device events would; pad buttons go to the script's
// virtual pad and so through SDL's game-controller events.
#include "app/ScriptPad.h"
#include "tools/SimDevices.h"

#include <vector>

namespace QuillHost {
class Input;
}

namespace QuillApp {

class ScriptDevices : public QuillTools::SimDevices {
public:
    explicit ScriptDevices(ScriptPad& pad) : pad_(pad) {}

    void pressKey(QuillHost::KeyCode key) override { queue_.push_back({Event::Kind::Key, key, 0, true, {}}); }
    void releaseKey(QuillHost::KeyCode key) override { queue_.push_back({Event::Kind::Key, key, 0, false, {}}); }
    void movePointer(QuillHost::Vector2 position) override {
        queue_.push_back({Event::Kind::Move, QuillHost::KeyCode::None, 0, false, position});
    }
    void pressMouse(int button) override { queue_.push_back({Event::Kind::Mouse, QuillHost::KeyCode::None, button, true, {}}); }
    void releaseMouse(int button) override {
        queue_.push_back({Event::Kind::Mouse, QuillHost::KeyCode::None, button, false, {}});
    }
    void pressPad(int button) override { pad_.set(button, true); }
    void releasePad(int button) override { pad_.set(button, false); }

    // At the game's poll: what was pressed since the last one.
    void apply(QuillHost::Input& input);
    ScriptPad& pad() { return pad_; }

private:
    struct Event {
        enum class Kind { Key, Move, Mouse } kind;
        QuillHost::KeyCode key;
        int button;
        bool down;
        QuillHost::Vector2 position;
    };
    ScriptPad& pad_;
    std::vector<Event> queue_;
};

} // namespace QuillApp
