/*
 * Clicks through the start screen to a level and returns once the battle takes input. Each click
 * is made only after its window reports ready, and the first failure ends the walk and is handed
 * back unchanged.
 */
#include "tools/StartScreenWalk.h"

#include "core/EnumTable.h"

namespace QuillTools {

using QuillFrameWork::EnumUIType;

namespace {
constexpr int kMainButton = 1;
constexpr int kTurnRight = 3;
constexpr int kBegin = 1;
} // namespace

StepOutcome StartScreenWalk::waitFor(SimSession& session, EnumUIType window) {
    for (int i = 0; i < kWaitFrames; ++i) {
        if (session.windowReady(window)) return StepOutcome::success();
        session.stepFrame();
    }
    // The loop checks before each frame, so the state after the last frame still needs its own
    // look.
    if (session.windowReady(window)) return StepOutcome::success();
    return StepOutcome::failure(std::string(QuillFrameWork::enumName(window)) + " did not take input within a minute");
}

StepOutcome StartScreenWalk::enter(SimSession& session, int level) {
    // Once every night is open, the coming-soon window greets the player first.
    for (int i = 0; i < kWaitFrames && !session.windowReady(EnumUIType::StartUI); ++i) {
        // Running out of frames in this loop is no failure yet; the first waitFor below waits anew
        // and reports it.
        if (session.windowReady(EnumUIType::ComeSoonUI))
            if (StepOutcome closed = session.clickWindow(EnumUIType::ComeSoonUI, 0); !closed.ok) return closed;
        session.stepFrame();
    }
    std::vector<std::pair<EnumUIType, int>> clicks;
    if (level > 100)
        clicks = {{EnumUIType::StartUI, kTurnRight}, {EnumUIType::StartUI, kMainButton}, {EnumUIType::ChallengePopupUI, kBegin}};
    else
        clicks = {{EnumUIType::StartUI, kMainButton}, {EnumUIType::ChoiceLevelUI, level}};
    for (auto [window, button] : clicks) {
        if (StepOutcome ready = waitFor(session, window); !ready.ok) return ready;
        if (StepOutcome done = session.clickWindow(window, button); !done.ok) return done;
    }
    return waitFor(session, EnumUIType::FightUI);
}

} // namespace QuillTools
