#pragma once
// A handle to a running tween or sequence. Handles are cheap to copy; once
// the tween is over (completed or killed) every call on it does nothing and
// isActive() is false. Tweens are made by the TweenManager (host.tweens()).
//
//   host.tweens().localMove(card, {0, 40, 0}, 0.3f)
//       .setEase(Ease::OutBack).setId("move").onComplete([] { ... });
//
// Setters return the handle so calls chain. A tween reads its start value
// when it starts (after its delay, or when its sequence reaches it).
#include "host/Ease.h"

#include <functional>
#include <memory>
#include <string>

namespace QuillHost {

class TweenManager;
struct TweenCore;

enum class LoopType { Restart, Yoyo };

class Tween {
public:
    Tween() = default;

    bool isActive() const;
    bool isPlaying() const;
    bool isComplete() const;
    // Without delay and loops.
    float duration() const;
    // Seconds played, counting loops but not the delay.
    float elapsed() const;
    const std::string& id() const;
    const void* target() const;

    Tween& setEase(Ease ease, float overshoot = kDefaultOvershoot);
    Tween& setId(std::string id);
    Tween& setTarget(const void* target);
    Tween& setDelay(float seconds);
    // -1 loops for ever.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    Tween& setIgnoreTimeScale(bool ignore = true);
    // Kept for code written against pooled tweens; our tweens are always
    // fresh, so this changes nothing.
    Tween& setRecyclable(bool) { return *this; }
    Tween& setSpeed(float speed);
    Tween& onComplete(std::function<void()> callback);
    Tween& onUpdate(std::function<void()> callback);
    Tween& onKill(std::function<void()> callback);

    void pause();
    void play();
    // Jumps to the end (running whatever would have run on the way and the
    // completion callback), then ends.
    void complete();
    void kill(bool complete = false);

    bool operator==(const Tween& o) const { return core_ == o.core_; }

protected:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> core_;
};

// Tweens, pauses and callbacks laid out on a time line.
class Sequence : public Tween {
public:
    Sequence() = default;

    // Adds after everything so far. The tween leaves the manager's own list
    // and is driven by the sequence from then on.
    Sequence& append(Tween tween);
    Sequence& appendInterval(float seconds);
    Sequence& appendCallback(std::function<void()> callback);
    // Starts together with the last appended item.
    Sequence& join(Tween tween);
    // Places a tween or callback at an absolute time in the sequence.
    Sequence& insert(float at, Tween tween);
    Sequence& insertCallback(float at, std::function<void()> callback);
    Sequence& prependInterval(float seconds);

    // Chaining helpers that keep the Sequence type.
    Sequence& setId(std::string id) { Tween::setId(std::move(id)); return *this; }
    Sequence& setTarget(const void* target) { Tween::setTarget(target); return *this; }
    Sequence& setIgnoreTimeScale(bool ignore = true) { Tween::setIgnoreTimeScale(ignore); return *this; }
    Sequence& setLoops(int loops, LoopType type = LoopType::Restart) { Tween::setLoops(loops, type); return *this; }
    Sequence& onComplete(std::function<void()> callback) { Tween::onComplete(std::move(callback)); return *this; }

private:
    friend class TweenManager;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}
};

} // namespace QuillHost
