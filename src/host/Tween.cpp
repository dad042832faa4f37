/*
 * Runs a tween's clock and its ending, and wraps that core in handles whose calls do nothing when
 * they hold no core. advance() waits out the delay, calls startup() once, moves the position and
 * passes it to renderAt(), which splits it into a loop number and a time within that loop for
 * renderLoop(). finish() ends the tween and runs the closing callbacks. Callbacks may end the
 * tween or drop handles midway, so active is checked again after they run.
 */
#include "host/Tween.h"

#include "host/TweenCore.h"
#include "core/Debuger.h"

#include <cmath>
#include <exception>

namespace QuillHost {

// --- the core -------------------------------------------------------------------

void TweenCore::safeCall(const std::function<void()>& f) {
    // An unset callback is skipped. A std::exception is logged and goes no further, so the tween
    // carries on; anything else thrown passes through.
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        QuillFrameWork::Debuger::LogError(std::string("tween callback failed: ") + e.what());
    }
}

void TweenCore::renderAt(float at, bool toEnd) {
    float ld = loopDuration();
    // A loop of practically no length would break the division below, so it is rendered once at
    // time 0.
    if (ld <= 1e-6f) {
        renderLoop(0.f, renderedTime, true);
        return;
    }
    int loop = static_cast<int>(std::floor(at / ld));
    float t = at - static_cast<float>(loop) * ld;
    // The exact end belongs to the last loop, not to the start of another. With three loops of 2
    // seconds, 6 / 2 gives loop 3 at time 0, which becomes loop 2 at time 2. The small margin
    // absorbs rounding.
    if (loops >= 0 && at >= totalDuration() - 1e-6f) {
        loop = (loops < 1 ? 1 : loops) - 1;
        t = ld;
    }
    // One large step can cross several loops: going from loop 0 to loop 2 finishes 0 and 1 in
    // turn. A callback that ends the tween stops this.
    while (renderedLoop < loop && active) {
        // Finish the loop we were in (so callbacks on the way run), then
        // start the next from its beginning.
        bool reversed = loopType == LoopType::Yoyo && renderedLoop % 2 == 1;
        renderLoop(reversed ? 0.f : ld, renderedTime, true);
        ++renderedLoop;
        rewindLoop();
        renderedTime = 0.f;
    }
    if (!active && !toEnd) return;
    bool reversed = loopType == LoopType::Yoyo && loop % 2 == 1;
    renderLoop(reversed ? ld - t : t, renderedTime, toEnd);
    renderedTime = t;
}

bool TweenCore::advance(float seconds) {
    if (!active || !playing) return false;
    if (delayElapsed < delay) {
        delayElapsed += seconds;
        if (delayElapsed < delay) return false;
        // Time beyond the delay is played at once: with a delay of 0.5, 0.4 already waited and a
        // step of 0.25, the tween moves on by 0.15.
        seconds = delayElapsed - delay;
    }
    if (!started) {
        started = true;
        startup();
    }
    position += seconds;
    float total = totalDuration();
    bool done = position >= total - 1e-6f;
    if (done) position = total;
    renderAt(position, done);
    if (!active) return true; // a callback on the way ended it
    safeCall(onUpdate);
    // onUpdate may have ended the tween, so active is checked again before finishing.
    if (done && active) {
        finish(true);
        return true;
    }
    return false;
}

void TweenCore::finish(bool runCompleteCallback) {
    if (!active) return;
    // Cleared before the callbacks run, so one that calls kill() or complete() on this tween finds
    // it over and nothing runs twice.
    active = false;
    completed = runCompleteCallback;
    if (runCompleteCallback) safeCall(onComplete);
    safeCall(onKill);
}

// --- the handle -----------------------------------------------------------------

bool Tween::isActive() const { return core_ && core_->active; }
bool Tween::isPlaying() const { return isActive() && core_->playing; }
bool Tween::isComplete() const { return core_ && core_->completed; }
float Tween::duration() const { return core_ ? core_->loopDuration() : 0.f; }
float Tween::elapsed() const { return core_ ? core_->position : 0.f; }
const std::string& Tween::id() const {
    // Gives the returned reference something lasting to point to when the handle is empty.
    static const std::string none;
    return core_ ? core_->id : none;
}
const void* Tween::target() const { return core_ ? core_->target : nullptr; }

Tween& Tween::setEase(Ease ease, float overshoot) {
    if (core_) {
        core_->ease = ease;
        core_->overshoot = overshoot;
    }
    return *this;
}
Tween& Tween::setId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
Tween& Tween::setTarget(const void* target) {
    if (core_) core_->target = target;
    return *this;
}
Tween& Tween::setDelay(float seconds) {
    // Once the tween has started its delay is over, so a later change is ignored.
    if (core_ && !core_->started) core_->delay = seconds < 0.f ? 0.f : seconds;
    return *this;
}
Tween& Tween::setLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless, and 0 is taken as one loop.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::setIgnoreTimeScale(bool ignore) {
    if (core_) core_->ignoreTimeScale = ignore;
    return *this;
}
Tween& Tween::setSpeed(float speed) {
    if (core_) core_->speed = speed < 0.f ? 0.f : speed;
    return *this;
}
Tween& Tween::onComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::onUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::onKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::pause() {
    if (core_) core_->playing = false;
}
void Tween::play() {
    if (core_) core_->playing = true;
}

void Tween::complete() {
    // A nested tween cannot be ended through its own handle.
    if (!isActive() || core_->nested) return;
    auto keep = core_; // callbacks may drop the last other handle
    // Completing a tween that is still in its delay must start it first, so that startup() has run
    // before the end is rendered.
    if (!keep->started) {
        keep->started = true;
        keep->startup();
    }
    float ld = keep->loopDuration();
    if (keep->loops < 0) {
        // Endless: end the loop we are in.
        float loopsDone = ld > 0.f ? std::floor(keep->position / ld) : 0.f;
        keep->position = (loopsDone + 1.f) * ld;
    } else {
        keep->position = keep->totalDuration();
    }
    keep->renderAt(keep->position, true);
    keep->finish(true);
}

void Tween::kill(bool complete) {
    if (!isActive() || core_->nested) return;
    // Completing runs onComplete and then onKill; a plain kill runs onKill alone and leaves the
    // values where they are.
    if (complete) {
        this->complete();
        return;
    }
    auto keep = core_;
    keep->finish(false);
}

} // namespace QuillHost
