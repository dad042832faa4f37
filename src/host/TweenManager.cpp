/*
 * Builds tweens as shared cores that know how to read, blend and write one value, keeps them in a
 * list and advances that list once per update. A sequence is a core too: it sits in the same list,
 * while the tweens given to it are detached and driven by its own renderLoop instead. Callbacks
 * can add, kill or nest tweens in the middle of a walk, so update() goes by index over a fixed
 * count, the kill functions walk a copy, and compact() removes ended entries once no update is
 * running.
 */
#include "host/TweenManager.h"

#include "host/FadeGroup.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace QuillHost {

namespace {

// A tween of one value from where it is (read at start) to an end.
template <typename T>
struct ValueTween : TweenCore {
    // An empty getter leaves `from` at its value-initialised default.
    std::function<T()> get;
    std::function<void(T)> set;
    std::function<T(const T&, const T&, float)> lerp;
    // `to` is fixed when the tween is made, while `from` is filled by startup(), so the tween
    // begins from wherever the value is by then.
    T from{}, to{};
    // When set, a destroyed object stops the tween from touching anything.
    std::function<bool()> alive;

    // The alive check must come first, because the getters made for scene objects go straight
    // through a weak reference.
    void startup() override {
        if (alive && !alive()) return;
        if (get) from = get();
    }
    void renderLoop(float time, float, bool) override {
        if (alive && !alive()) return;
        float ld = loopDuration();
        // A loop of no length counts as finished, which avoids dividing by zero and makes a
        // zero-duration tween land on its end at once.
        float t = ld > 1e-6f ? time / ld : 1.f;
        // The end value is handed over as it is only when both time and ease have reached 1, so
        // rounding in the blend can't leave it slightly off. An ease that overshoots, say e = 1.1
        // at t = 0.7, still goes through lerp and passes beyond the end.
        float e = evaluateEase(ease, t, overshoot);
        set(e >= 1.f && t >= 1.f ? to : lerp(from, to, e));
    }
};

// One thing placed on a sequence's time line. `start` counts seconds from the beginning of a loop,
// and `fired` does for a callback what `completed` does for a tween: it stops a second run within
// the same loop.
struct SequenceItem {
    float start = 0.f;
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    bool fired = false;
};

// `length` is the end of one loop and the place where append puts the next item. `lastStart` is
// where join puts its item, so whatever changes the layout has to keep both in step.
struct SequenceCore : TweenCore {
    std::vector<SequenceItem> items;
    float length = 0.f;
    float lastStart = 0.f;

    float loopDuration() const override { return length; }

    void renderLoop(float time, float, bool) override {
        // Items are visited in the order they were added, not by start time. `active` is tested
        // again on every pass because a callback may kill the sequence, and then nothing after it
        // should run.
        for (size_t i = 0; i < items.size() && active; ++i) {
            SequenceItem& item = items[i];
            // The small tolerance lets an item begin when summed frame times fall a hair short of
            // its start.
            if (time + 1e-6f < item.start) continue;
            if (item.callback) {
                if (!item.fired) {
                    // Marked before the call, so the callback already counts as run whatever it
                    // does.
                    item.fired = true;
                    safeCall(item.callback);
                }
                continue;
            }
            TweenCore& child = *item.tween;
            if (child.completed) continue;
            // Start values are read when the sequence first reaches the child, so a second move of
            // the same object begins where the first one left it. `started` is not cleared by
            // rewindLoop(), so later loops replay from those same values.
            if (!child.started) {
                child.started = true;
                child.startup();
            }
            float len = child.totalDuration();
            // Time past the child's end is clamped, so a long frame still shows its final state.
            // With start 2 and a length of 1, time 2.5 gives local 0.5, and time 3.4 gives 1.0,
            // which counts as the end.
            float local = std::min(time - item.start, len);
            // The tolerance above can admit a time just before the start, which would make this
            // slightly negative.
            if (local < 0.f) local = 0.f;
            bool end = local >= len - 1e-6f;
            child.position = local;
            child.renderAt(local, end);
            if (end) {
                // From here the child is skipped until rewindLoop() clears the flag, so its
                // onComplete runs once per loop of the sequence.
                child.completed = true;
                safeCall(child.onComplete);
            }
        }
    }

    // Re-arms every item for another loop. The call on the child carries this down into sequences
    // nested inside this one.
    void rewindLoop() override {
        for (SequenceItem& item : items) {
            item.fired = false;
            if (item.tween) {
                item.tween->completed = false;
                item.tween->renderedLoop = 0;
                item.tween->renderedTime = 0.f;
                item.tween->rewindLoop();
            }
        }
    }

    // Places an item and stretches the loop to cover it. For at = 2 with a tween of delay 0.5 and
    // duration 1, start and lastStart become 2.5 and length becomes at least 3.5.
    void add(float at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
        SequenceItem item;
        item.start = at;
        if (tween) {
            // A nested tween's own delay becomes part of where it sits.
            item.start += tween->delay;
            // Cleared because it now lives in item.start and must not be counted twice.
            tween->delay = 0.f;
            tween->nested = true;
            // Has to happen before totalDuration() is read, which is infinite for negative loops
            // and would make the sequence's length infinite too.
            if (tween->loops < 0) tween->loops = 1; // endless has no place in a sequence
            length = std::max(length, item.start + tween->totalDuration());
        } else {
            length = std::max(length, item.start);
        }
        lastStart = item.start;
        item.tween = std::move(tween);
        item.callback = std::move(callback);
        items.push_back(std::move(item));
    }
};

float lerpFloat(const float& a, const float& b, float t) { return a + (b - a) * t; }
Vector3 lerpVector(const Vector3& a, const Vector3& b, float t) { return Vector3::lerp(a, b, t); }
Color lerpColor(const Color& a, const Color& b, float t) { return Color::lerp(a, b, t); }

// Turns the short way round on each axis.
Vector3 lerpAngles(const Vector3& a, const Vector3& b, float t) {
    // Takes the remainder of the difference and folds it into -180 to 180. From 350 to 10 the
    // difference is -340, which becomes 20, so the angle runs from 350 up to 370 rather than back
    // through 180. ValueTween then sets the given end, 10, at the finish.
    auto axis = [t](float from, float to) {
        float d = std::fmod(to - from, 360.f);
        if (d > 180.f) d -= 360.f;
        if (d < -180.f) d += 360.f;
        return from + d * t;
    };
    return {axis(a.x, b.x), axis(a.y, b.y), axis(a.z, b.z)};
}

// Callers name T explicitly, since it can't be deduced from lambdas passed as std::function. A
// negative duration becomes zero, which renderLoop treats as already at the end.
template <typename T>
std::shared_ptr<ValueTween<T>> makeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                                        std::function<T(const T&, const T&, float)> lerp) {
    auto core = std::make_shared<ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = end;
    core->duration = duration < 0.f ? 0.f : duration;
    core->lerp = std::move(lerp);
    return core;
}

template <typename T>
std::function<bool()> aliveWhile(const WeakRef<T>& ref) {
    // The weak reference is captured by copy, so the check doesn't depend on the caller's variable
    // and doesn't keep the object alive.
    return [ref] { return static_cast<bool>(ref); };
}

} // namespace

TweenManager::TweenManager() = default;
// Tween handles share ownership of their cores and may outlast the manager, so the cores are
// marked as ended here. No callbacks run.
TweenManager::~TweenManager() {
    for (Entry& entry : active_) entry.core->active = false;
}

// Puts the core under this manager and returns a handle sharing it. The push may move the list's
// storage, which is why update() holds no reference into it while callbacks run.
Tween TweenManager::add(std::shared_ptr<TweenCore> core) {
    core->manager = this;
    active_.push_back(Entry{core});
    return Tween(std::move(core));
}

// The two flags differ: `dead` means the entry was handed to a sequence and its core may be
// running there, while an inactive core has ended.
bool TweenManager::live(const Entry& entry) { return !entry.dead && entry.core->active; }

// The copies hold strong references, so a core stays valid even if a callback removes its entry.
std::vector<std::shared_ptr<TweenCore>> TweenManager::liveTopLevel() const {
    std::vector<std::shared_ptr<TweenCore>> out;
    out.reserve(active_.size());
    for (const Entry& entry : active_)
        if (live(entry) && !entry.core->nested) out.push_back(entry.core);
    return out;
}

// --- scene objects --------------------------------------------------------------

Tween TweenManager::move(SceneObject& object, Vector3 world, float duration) {
    // The setters and getters capture this weak reference instead of the object, and aliveWhile()
    // guards them. The other scene object tweens below follow the same pattern.
    auto ref = object.weak();
    auto core = makeValue<Vector3>([ref] { return ref->position(); }, [ref](Vector3 v) { ref->setPosition(v); },
                                   world, duration, lerpVector);
    core->alive = aliveWhile(ref);
    core->target = &object;
    return add(core);
}

Tween TweenManager::localMove(SceneObject& object, Vector3 local, float duration) {
    auto ref = object.weak();
    auto core = makeValue<Vector3>([ref] { return ref->localPosition(); },
                                   [ref](Vector3 v) { ref->setLocalPosition(v); }, local, duration, lerpVector);
    core->alive = aliveWhile(ref);
    core->target = &object;
    return add(core);
}

Tween TweenManager::anchorMove(SceneObject& object, Vector2 anchored, float duration) {
    auto ref = object.weak();
    // Done up front so that the getter and setter have a rect transform to work on. The 2D
    // position travels as a Vector3 with z = 0 to reuse lerpVector.
    object.addRectTransform();
    auto core = makeValue<Vector3>([ref] { return Vector3(ref->rectTransform()->anchoredPosition()); },
                                   [ref](Vector3 v) { ref->rectTransform()->setAnchoredPosition(v.xy()); },
                                   Vector3(anchored), duration, lerpVector);
    core->alive = aliveWhile(ref);
    core->target = &object;
    return add(core);
}

Tween TweenManager::scale(SceneObject& object, Vector3 localScale, float duration) {
    auto ref = object.weak();
    auto core = makeValue<Vector3>([ref] { return ref->localScale(); }, [ref](Vector3 v) { ref->setLocalScale(v); },
                                   localScale, duration, lerpVector);
    core->alive = aliveWhile(ref);
    core->target = &object;
    return add(core);
}

Tween TweenManager::rotate(SceneObject& object, Vector3 euler, float duration) {
    auto ref = object.weak();
    // Uses lerpAngles, so each axis turns by at most 180 degrees whatever the given angles are.
    auto core = makeValue<Vector3>([ref] { return ref->localEulerAngles(); },
                                   [ref](Vector3 v) { ref->setLocalEulerAngles(v); }, euler, duration, lerpAngles);
    core->alive = aliveWhile(ref);
    core->target = &object;
    return add(core);
}

Tween TweenManager::fade(FadeGroup& group, float alpha, float duration) {
    auto ref = group.weakAs(&group);
    auto core = makeValue<float>([ref] { return ref->alpha; }, [ref](float a) { ref->setAlpha(a); }, alpha, duration,
                                 lerpFloat);
    core->alive = aliveWhile(ref);
    // The target is the owning scene object, not the component, so killing or forgetting by object
    // also reaches its fades and colour changes.
    core->target = group.gameObject();
    return add(core);
}

Tween TweenManager::fade(Text& text, float alpha, float duration) {
    auto ref = text.weakAs(&text);
    auto core = makeValue<float>([ref] { return ref->alpha(); }, [ref](float a) { ref->setAlpha(a); }, alpha,
                                 duration, lerpFloat);
    core->alive = aliveWhile(ref);
    core->target = text.gameObject();
    return add(core);
}

Tween TweenManager::fade(Image& image, float alpha, float duration) {
    auto ref = image.weakAs(&image);
    auto core = makeValue<float>([ref] { return ref->alpha(); }, [ref](float a) { ref->setAlpha(a); }, alpha,
                                 duration, lerpFloat);
    core->alive = aliveWhile(ref);
    core->target = image.gameObject();
    return add(core);
}

Tween TweenManager::color(Text& text, Color c, float duration) {
    auto ref = text.weakAs(&text);
    auto core = makeValue<Color>([ref] { return ref->color(); }, [ref](Color v) { ref->setColor(v); }, c, duration,
                                 lerpColor);
    core->alive = aliveWhile(ref);
    core->target = text.gameObject();
    return add(core);
}

Tween TweenManager::color(Image& image, Color c, float duration) {
    auto ref = image.weakAs(&image);
    auto core = makeValue<Color>([ref] { return ref->color(); }, [ref](Color v) { ref->setColor(v); }, c, duration,
                                 lerpColor);
    core->alive = aliveWhile(ref);
    core->target = image.gameObject();
    return add(core);
}

// --- values ---------------------------------------------------------------------

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    // No alive check and no target are set here, so whatever the two functions capture must stay
    // valid for as long as the tween runs.
    return add(makeValue<float>(std::move(get), std::move(set), end, duration, lerpFloat));
}

Tween TweenManager::to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
    return add(makeValue<Vector3>(std::move(get), std::move(set), end, duration, lerpVector));
}

Tween TweenManager::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return add(makeValue<Color>(std::move(get), std::move(set), end, duration, lerpColor));
}

Tween TweenManager::value(float from, float to, float duration, std::function<void(float)> onValue) {
    // The constant getter makes startup() read the given `from`, so no separate kind of tween is
    // needed.
    return add(makeValue<float>([from] { return from; }, std::move(onValue), to, duration, lerpFloat));
}

Sequence TweenManager::sequence() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear; // a sequence's own time runs straight
    // The sequence is registered straight away and the returned handle shares its core. Items must
    // be added before it starts.
    Tween t = add(core);
    return Sequence(t.core_);
}

// --- sequences --------------------------------------------------------------------

namespace {
// Gives null for an empty handle or once the sequence has started, which turns the building calls
// below into no-ops and keeps the item list fixed while it plays.
SequenceCore* asSequence(const std::shared_ptr<TweenCore>& core) {
    return core && !core->started ? dynamic_cast<SequenceCore*>(core.get()) : nullptr;
}
} // namespace

Sequence& Sequence::append(Tween tween) {
    SequenceCore* s = asSequence(core_);
    // A sequence can't hold itself, and a tween that is already nested or has ended is ignored.
    if (!s || !tween.core_ || tween.core_ == core_ || tween.core_->nested || !tween.core_->active) return *this;
    // Detached first, so that from now on only the sequence advances it.
    if (s->manager) s->manager->detach(tween.core_);
    s->add(s->length, tween.core_, nullptr);
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    SequenceCore* s = asSequence(core_);
    if (!s || !tween.core_ || tween.core_ == core_ || tween.core_->nested || !tween.core_->active) return *this;
    if (s->manager) s->manager->detach(tween.core_);
    // Starts beside the item placed last. After appending A (1 s) and B (2 s), B starts at 1 and a
    // joined tween starts at 1 as well, plus its own delay.
    s->add(s->lastStart, tween.core_, nullptr);
    return *this;
}

Sequence& Sequence::insert(float at, Tween tween) {
    SequenceCore* s = asSequence(core_);
    if (!s || !tween.core_ || tween.core_ == core_ || tween.core_->nested || !tween.core_->active) return *this;
    if (s->manager) s->manager->detach(tween.core_);
    // This also moves lastStart, so a following join lines up with the inserted tween.
    s->add(at < 0.f ? 0.f : at, tween.core_, nullptr);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (SequenceCore* s = asSequence(core_)) {
        s->length += seconds < 0.f ? 0.f : seconds;
        // A join after the gap starts at the gap's end: with length 1 and 0.5 seconds added, that
        // is 1.5.
        s->lastStart = s->length;
    }
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    SequenceCore* s = asSequence(core_);
    if (!s || seconds <= 0.f) return *this;
    // Everything moves by the same amount, so the items keep their spacing and lastStart still
    // points at the same item.
    for (SequenceItem& item : s->items) item.start += seconds;
    s->length += seconds;
    s->lastStart += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    if (SequenceCore* s = asSequence(core_)) s->add(s->length, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::insertCallback(float at, std::function<void()> callback) {
    if (SequenceCore* s = asSequence(core_)) {
        // Unlike insert(), an inserted callback leaves the join point alone, so a join still lines
        // up with the item before it.
        float keep = s->lastStart;
        s->add(at < 0.f ? 0.f : at, nullptr, std::move(callback));
        s->lastStart = keep;
    }
    return *this;
}

// --- killing --------------------------------------------------------------------

int TweenManager::kill(std::string_view id, bool complete) {
    int n = 0;
    for (auto& core : liveTopLevel()) {
        // An earlier kill's callbacks may have ended or nested this one.
        if (!core->active || core->nested || core->id != id) continue;
        Tween(core).kill(complete);
        ++n;
    }
    compact();
    return n;
}

int TweenManager::killTarget(const void* target, bool complete) {
    // Tweens without a target hold null, so a null argument would otherwise end all of those.
    if (!target) return 0;
    int n = 0;
    for (auto& core : liveTopLevel()) {
        if (!core->active || core->nested || core->target != target) continue;
        Tween(core).kill(complete);
        ++n;
    }
    compact();
    return n;
}

// Both must match. A null target is allowed here and selects tweens that have none.
int TweenManager::kill(const void* target, std::string_view id, bool complete) {
    int n = 0;
    for (auto& core : liveTopLevel()) {
        if (!core->active || core->nested || core->target != target || core->id != id) continue;
        Tween(core).kill(complete);
        ++n;
    }
    compact();
    return n;
}

int TweenManager::killAll(bool complete) {
    int n = 0;
    for (auto& core : liveTopLevel()) {
        if (!core->active || core->nested) continue;
        Tween(core).kill(complete);
        ++n;
    }
    compact();
    return n;
}

// Sets the flag directly instead of going through Tween::kill(). With no calls made to callbacks,
// walking the list itself is fine.
void TweenManager::forgetTarget(const void* target) {
    if (!target) return;
    for (Entry& entry : active_)
        if (!entry.dead && entry.core->target == target) {
            // No callbacks: what they would touch is going away.
            entry.core->active = false;
            entry.core->onComplete = nullptr;
            entry.core->onKill = nullptr;
        }
    compact();
}

// Paused tweens are included, while isTweening() counts only those that are playing.
std::vector<Tween> TweenManager::tweensOf(const void* target) const {
    std::vector<Tween> out;
    for (const Entry& entry : active_)
        if (live(entry) && entry.core->target == target) out.push_back(Tween(entry.core));
    return out;
}

bool TweenManager::isTweening(const void* target) const {
    return std::any_of(active_.begin(), active_.end(), [target](const Entry& e) {
        return live(e) && e.core->playing && e.core->target == target;
    });
}

int TweenManager::activeCount() const {
    return static_cast<int>(std::count_if(active_.begin(), active_.end(), [](const Entry& e) { return live(e); }));
}

// Takes a tween out of the list without ending it, so it can go on inside a sequence.
void TweenManager::detach(const std::shared_ptr<TweenCore>& core) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Entry& e) { return !e.dead && e.core == core; });
    if (it == active_.end()) return;
    if (depth_ > 0)
        it->dead = true; // dropped by compact() once the update is over
    else
        active_.erase(it);
}

void TweenManager::compact() {
    // An update is walking by index, and erasing would shift the entries under it. It calls
    // compact() itself when done.
    if (depth_ > 0) return;
    std::erase_if(active_, [](const Entry& e) { return !live(e); });
}

void TweenManager::update(float deltaTime, float unscaledDeltaTime) {
    // A counter and not a flag, so an update started from within a callback can't compact the list
    // under the outer one.
    ++depth_;
    // Tweens added by callbacks during this walk lie beyond the count and first advance on the
    // next update.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        if (active_[i].dead) continue;
        std::shared_ptr<TweenCore> core = active_[i].core; // keep it alive through its callbacks
        // A callback earlier in this walk may have ended this tween or nested it.
        if (!core->active || core->nested) continue;
        float step = core->ignoreTimeScale ? unscaledDeltaTime : deltaTime * timeScale_;
        // The tween's own speed applies in both cases. With a frame of 0.02, a manager scale of
        // 0.5 and speed 2, it advances by 0.02.
        core->advance(step * core->speed);
    }
    --depth_;
    compact();
}

} // namespace QuillHost
