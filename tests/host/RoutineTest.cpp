/*
 * Drives coroutines through a Host one frame at a time and checks in which frame each wait ends. A
 * routine runs inside start() up to its first wait, and after that only host.step() moves it on.
 * The tests therefore count steps of a sixtieth of a second and compare logs or frame numbers.
 * They also cover what ends a routine early: its owner being destroyed, or an exception leaving
 * its body.
 */
#include "host/Host.h"
#include "host/SceneObject.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <utility>
#include <string>
#include <vector>

using namespace QuillHost;
using QuillFrameWork::LogCapture;

namespace {

constexpr float kFrame = 1.f / 60.f;

Routine steps(std::vector<std::string>* log) {
    log->push_back("begin");
    co_await nextFrame();
    log->push_back("frame");
    co_await waitSeconds(0.5f);
    log->push_back("half a second");
}

TEST(RoutineTest, RunsToItsFirstWaitAtOnceThenFrameByFrame) {
    Host host;
    std::vector<std::string> log;
    RoutineId id = host.routines().start(nullptr, steps(&log));
    EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
    host.step(kFrame);
    EXPECT_EQ(log.size(), 2u);
    // The half second is counted from the step that logged "frame", so 29 more steps come to about
    // 0.483 s and the wait still holds.
    for (int i = 0; i < 29; ++i) host.step(kFrame);
    EXPECT_EQ(log.size(), 2u);
    host.step(kFrame); // 30 frames = 0.5 s
    EXPECT_EQ(log.back(), "half a second");
    EXPECT_FALSE(host.routines().isRunning(id));
}

TEST(RoutineTest, GameSecondsFollowTheTimeScaleRealSecondsDoNot) {
    Host host;
    host.time().setTimeScale(0.5f);
    int scaledAt = 0, realAt = 0, frame = 0;
    host.routines().start(nullptr, [&]() -> Routine {
        co_await waitSeconds(0.5f);
        scaledAt = frame;
    });
    host.routines().start(nullptr, [&]() -> Routine {
        co_await waitRealSeconds(0.5f);
        realAt = frame;
    });
    // The counter is raised before each step, so a routine records the number of the step that
    // resumed it. At half speed a step adds 1/120 s of game time: 0.5 s takes 60 steps, against 30
    // in real time.
    for (frame = 1; frame <= 70; ++frame) host.step(kFrame);
    EXPECT_EQ(realAt, 30);
    EXPECT_EQ(scaledAt, 60);
}

TEST(RoutineTest, FixedStepsRunFiftyTimesAGameSecond) {
    Host host;
    int fixed = 0;
    host.routines().start(nullptr, [&]() -> Routine {
        for (;;) {
            co_await waitFixedStep();
            ++fixed;
        }
    });
    // Sixty steps make one game second, which holds 50 fixed steps of 0.02 s, so some frames
    // resume the routine not at all.
    for (int i = 0; i < 60; ++i) host.step(kFrame);
    EXPECT_EQ(fixed, 50);
}

TEST(RoutineTest, EndsWithItsOwnerAndKeepsLambdaCapturesAlive) {
    Host host;
    SceneObject* owner = host.createObject("owner");
    std::vector<std::string> log;
    std::string name = "captured";
    host.routines().start(owner, [&log, name]() -> Routine {
        co_await nextFrame();
        log.push_back(name); // the lambda object is gone by now; its captures are not
        co_await nextFrame();
        log.push_back("after destroy");
    });
    host.step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"captured"}));
    // The routine is waiting for its next frame here; losing its owner means that wait never
    // resumes, so the last line is not logged.
    owner->destroy();
    host.step(kFrame);
    host.step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"captured"}));
    EXPECT_EQ(host.routines().runningCount(), 0);
}

Routine child(std::vector<std::string>* log) {
    log->push_back("child starts");
    co_await waitSeconds(0.1f);
    log->push_back("child ends");
}

TEST(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    Host host;
    std::vector<std::string> log;
    host.routines().start(nullptr, [&]() -> Routine {
        log.push_back("parent");
        co_await child(&log);
        log.push_back("parent again");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child starts"}));
    // Six steps make the child's 0.1 s. The parent goes on in the same step in which the child
    // ends, without a further frame between them.
    for (int i = 0; i < 6; ++i) host.step(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child starts", "child ends", "parent again"}));
}

TEST(RoutineTest, FailingRoutineIsLoggedAndEnds) {
    Host host;
    LogCapture capture;
    host.routines().start(nullptr, []() -> Routine {
        co_await nextFrame();
        throw std::runtime_error("boom");
    });
    host.step(kFrame);
    EXPECT_TRUE(capture.contains(QuillFrameWork::LogLevel::Error, "routine failed: boom"));
    EXPECT_EQ(host.routines().runningCount(), 0);
    // One more step shows that the failed routine is not resumed and that the host keeps running.
    host.step(kFrame);
}

TEST(RoutineTest, StartedDuringAnUpdateWaitsAWholeFrame) {
    Host host;
    int resumedOnStep = -1, stepNo = 0;
    struct Starter : Component {
        std::function<void()> go;
        void update(float) override {
            // The member is emptied before the call, so the routine is started in the first update
            // only.
            if (go) std::exchange(go, nullptr)();
        }
    };
    auto* s = host.createObject("s")->addComponent<Starter>();
    s->go = [&] {
        host.routines().start(nullptr, [&]() -> Routine {
            co_await nextFrame();
            resumedOnStep = stepNo;
        });
    };
    for (stepNo = 1; stepNo <= 3; ++stepNo) host.step(kFrame);
    // Started in step 1's update, the routine reaches its wait at once. It must not be resumed
    // later in that same step, so step 2 is the first that counts.
    EXPECT_EQ(resumedOnStep, 2);
}

} // namespace
