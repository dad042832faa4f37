#pragma once
// Runs routines (see Routine.h) for the host: started by game code, resumed
// by the frame step, ended with their owner (not resumed again once the
// owner is destroyed, even before the frame ends).
#include "host/Routine.h"
#include "host/WeakRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace QuillHost {

class SceneObject;

// Identifies a started routine; 0 is none.
using RoutineId = std::uint64_t;

class RoutineRunner {
public:
    RoutineRunner();
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine up to its first wait; returns 0 when it ended there.
    RoutineId start(SceneObject* owner, Routine routine);
    // For a lambda coroutine: the lambda (and so its captures) is kept alive
    // as long as the routine runs.
    template <typename F, typename = std::enable_if_t<std::is_invocable_r_v<Routine, F&>>>
    RoutineId start(SceneObject* owner, F&& makeRoutine) {
        auto keep = std::make_shared<std::decay_t<F>>(std::forward<F>(makeRoutine));
        Routine r = (*keep)();
        return startKept(owner, std::move(r), keep);
    }
    // Calls back once after game seconds (or real seconds).
    RoutineId delay(SceneObject* owner, float seconds, std::function<void()> callback, bool realTime = false);

    void stop(RoutineId id);
    void stopAll(const SceneObject* owner);
    void stopEverything();
    bool isRunning(RoutineId id) const;
    int runningCount() const;

    // Called by the host's frame step: the number of the frame that starts
    // (a routine that pauses in a frame is resumed from the next one on).
    void beginFrame(long long frame) { frame_ = frame; }
    void runFixedStep();
    void runFrame(float deltaTime, float unscaledDeltaTime);

private:
    struct Entry;
    RoutineId startKept(SceneObject* owner, Routine routine, std::shared_ptr<void> keep);
    bool resume(Entry& e);
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    RoutineId nextId_ = 1;
    long long frame_ = 0;
    int depth_ = 0;
};

} // namespace QuillHost
