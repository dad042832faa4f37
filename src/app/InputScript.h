#pragma once
// A test-only script of pointer moves and presses, played into the input
// frame by frame ($QUILL_INPUT_SCRIPT names the file). One command a line,
// '#' starts a comment; points are canvas units from the top-left corner of
// the 1280 x 720 picture, the way a screenshot is read:
//   wait <frames>               let frames pass
//   move <x> <y> [frames]       glide the pointer there (default: at once)
//   down [left|right|middle]    press a mouse button
//   up [left|right|middle]
//   key <name>                  press and release a key (a..z, 0..9, return, escape, space, up, down, left, right)
//   pad <name>                  press and release a game-pad button (a, b, x, y, start, up, down, left, right);
//                               the pad is a virtual SDL game controller, so the first press waits for it
//   bot <input> <night> [moves] the greedy bot plays by drag, keys, pad or click: from the start screen into
//                               the night, then until the battle ends (or after that many moves); the run
//                               fails unless the night is won (or the moves are made)
//   shot <file.png>             save this frame (what follows starts in the next one)
//   check numbers               after this frame, every number on a card must be the table's
//                               and lie on its tag inside the canvas (else the run fails)
//   quit                        end the game
#include "app/ScriptBot.h"
#include "host/Vector.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace QuillHost {
class Input;
}

namespace QuillApp {

class InputScript {
public:
    struct Command {
        enum class Kind { Wait, Move, Down, Up, Key, Pad, Shot, Check, Bot, Quit } kind = Kind::Wait;
        int frames = 0;
        QuillHost::Vector2 point;
        int button = 0;
        std::string text;
        int line = 0;
        ScriptBot::Ask bot;
    };

    // Parses the whole script; false with `error` ("file:line: ...") on a
    // line it does not understand.
    static std::optional<InputScript> parse(const std::string& text, const std::string& fileName, std::string& error);
    static std::optional<InputScript> load(const std::string& path, std::string& error);

    // One frame of the script: pushes this frame's input. Screenshots asked
    // for this frame are added to `shots`.
    void step(QuillHost::Input& input, QuillHost::Vector2 canvasSize, std::vector<std::string>& shots);
    bool finished() const { return next_ >= commands_.size() && glideLeft_ == 0 && waitLeft_ == 0; }
    bool quitRequested() const { return quit_; }
    // Pad buttons go to this pad once it is ready (none: straight into the input).
    void setPad(ScriptPadPort* pad) { pad_ = pad; }
    // The bot's play asked for this frame; the script goes on after it.
    std::optional<ScriptBot::Ask> takeBot() { return std::exchange(bot_, std::nullopt); }
    // The checks asked for since the last call.
    std::vector<std::string> takeChecks() { return std::exchange(checks_, {}); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
    int waitLeft_ = 0;
    int glideLeft_ = 0;
    QuillHost::Vector2 pointer_{640.f, 360.f};
    QuillHost::Vector2 glideFrom_, glideTo_;
    int glideTotal_ = 0;
    std::vector<int> keysToRelease_;
    std::vector<int> padToRelease_;
    bool quit_ = false;
    std::vector<std::string> checks_;
    ScriptPadPort* pad_ = nullptr;
    std::optional<ScriptBot::Ask> bot_;
};

} // namespace QuillApp
