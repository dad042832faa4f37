#pragma once
// Reaches a level the way a player does, from the start screen: the main
// button opens the level choice and the night's button enters it; the
// challenge (above 100) is one turn to the right, its window and "begin".
// A coming-soon window in the way is closed.
#include "tools/SimSession.h"

namespace QuillTools {

class StartScreenWalk {
public:
    // Frames allowed for each window to take input.
    static constexpr int kWaitFrames = 60 * 60;

    // Fails with the step that could not be made.
    static StepOutcome enter(SimSession& session, int level);
    static StepOutcome waitFor(SimSession& session, QuillFrameWork::EnumUIType window);
};

} // namespace QuillTools
