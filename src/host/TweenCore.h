#pragma once
// Inside of a tween; only Tween.cpp, TweenManager.cpp and sequences use it.
#include "host/Tween.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace QuillHost {

class TweenManager;

struct TweenCore {
    virtual ~TweenCore() = default;

    // The length of one loop.
    virtual float loopDuration() const { return duration; }
    // Reads start values; called once, when the tween first plays.
    virtual void startup() {}
    // Shows the state at `time` within one loop; `previous` is where the
    // last render of this loop was (for sequences: which items to pass).
    virtual void renderLoop(float time, float previous, bool toEnd) = 0;
    // Starts a new loop (sequences re-arm their callbacks).
    virtual void rewindLoop() {}

    float totalDuration() const {
        if (loops < 0) return std::numeric_limits<float>::infinity();
        return loopDuration() * static_cast<float>(loops < 1 ? 1 : loops);
    }
    // Shows the state at a position over all loops.
    void renderAt(float position, bool toEnd);
    // Advances by seconds; returns true when it ended in this call.
    bool advance(float seconds);
    void finish(bool runCompleteCallback);
    void safeCall(const std::function<void()>& f);

    TweenManager* manager = nullptr;
    std::string id;
    const void* target = nullptr;
    Ease ease = Ease::OutQuad;
    float overshoot = kDefaultOvershoot;
    float duration = 0.f;
    float delay = 0.f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;
    float speed = 1.f;
    std::function<void()> onComplete, onUpdate, onKill;

    bool active = true;
    bool playing = true;
    bool started = false;
    bool completed = false;
    bool nested = false;
    float delayElapsed = 0.f;
    float position = 0.f;
    int renderedLoop = 0;
    float renderedTime = 0.f;
};

} // namespace QuillHost
