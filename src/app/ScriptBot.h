#pragma once
// The input script's player: the runner's greedy bot plays the desktop
// game through the window's own devices - by keys, by the pad, by clicks
// or by drags - from the start screen (reached by the same hands) until
// the night ends or the moves asked for are made. The bot thinks without
// touching the devices (its previews try the held card out through the
// battle's focus within one frame); only its moves are pressed.
#include "app/ScriptDevices.h"

#include <functional>
#include <string>

namespace QuillHost {
class Host;
}

namespace QuillApp {

class ScriptBot {
public:
    struct Ask {
        std::string input; // drag, keys, pad or click
        int level = 1;
        int moves = 0; // 0: until the battle ends
    };
    struct Outcome {
        bool ok = false;
        std::string text; // what came of it, for the log
    };

    // frame runs one frame of the game (it may throw to end the play).
    static Outcome play(QuillHost::Host& host, ScriptDevices& devices, const std::function<void()>& frame, const Ask& ask);
};

} // namespace QuillApp
