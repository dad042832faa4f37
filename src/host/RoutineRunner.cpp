#include "host/RoutineRunner.h"

#include "host/SceneObject.h"
#include "core/Debuger.h"

#include <algorithm>

namespace QuillHost {

using QuillFrameWork::Debuger;

struct RoutineRunner::Entry {
    RoutineId id = 0;
    bool owned = false;
    WeakRef<SceneObject> owner;
    const SceneObject* ownerAddress = nullptr;
    Routine routine;
    std::shared_ptr<void> keep; // the lambda that made the routine, if any
    float waited = 0.f;
    long long armedFrame = 0; // frame in which it last paused; it waits from the next one
    bool finished = false;
};

RoutineRunner::RoutineRunner() = default;
RoutineRunner::~RoutineRunner() = default;

RoutineId RoutineRunner::start(SceneObject* owner, Routine routine) {
    return startKept(owner, std::move(routine), nullptr);
}

RoutineId RoutineRunner::startKept(SceneObject* owner, Routine routine, std::shared_ptr<void> keep) {
    if (!routine.valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owned = owner != nullptr;
    if (owner) {
        e->owner = owner->weak();
        e->ownerAddress = owner;
    }
    e->routine = std::move(routine);
    e->keep = std::move(keep);
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    RoutineId id = ref.id;
    ++depth_;
    // Run the body up to its first wait, inside this call.
    bool alive = resume(ref);
    --depth_;
    compact();
    return alive ? id : 0;
}

namespace {
Routine::Handle innermost(Routine::Handle h) {
    while (h.promise().child && !h.promise().child.done()) h = h.promise().child;
    return h;
}
} // namespace

// Resumes the innermost running routine of the chain; when a child ends, its
// parent goes on at once. Returns false when the whole chain is over.
bool RoutineRunner::resume(Entry& e) {
    Routine::Handle top = e.routine.handle();
    Routine::Handle h = innermost(top);
    for (;;) {
        h.promise().wait = {};
        h.resume();
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& ex) {
                Debuger::LogError(std::string("routine failed: ") + ex.what());
            } catch (...) {
                Debuger::LogError("routine failed");
            }
            e.finished = true;
            return false;
        }
        if (!h.done()) {
            // A new child was awaited: run it at once up to its first wait.
            Routine::Handle c = h.promise().child;
            if (h.promise().wait.kind == WaitRequest::Kind::Child && c && !c.done()) {
                h = c;
                continue;
            }
            e.waited = 0.f;
            e.armedFrame = frame_;
            return true;
        }
        if (h == top) {
            e.finished = true;
            return false;
        }
        // A child ended; its parent continues now.
        Routine::Handle parent = h.promise().awaiter;
        parent.promise().child = {};
        h = parent;
    }
}

namespace {
const WaitRequest& currentWait(Routine::Handle top) { return innermost(top).promise().wait; }
} // namespace

void RoutineRunner::runFixedStep() {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished) continue;
        if (e.owned && (!e.owner || e.owner->isDestroyed())) {
            e.finished = true; // its owner is gone or going at the end of this frame
            continue;
        }
        if (currentWait(e.routine.handle()).kind == WaitRequest::Kind::FixedStep) resume(e);
    }
    --depth_;
    compact();
}

void RoutineRunner::runFrame(float deltaTime, float unscaledDeltaTime) {
    ++depth_;
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries_[i];
        if (e.finished) continue;
        if (e.owned && (!e.owner || e.owner->isDestroyed())) {
            e.finished = true; // its owner is gone or going at the end of this frame
            continue;
        }
        if (e.armedFrame == frame_) continue;
        const WaitRequest& w = currentWait(e.routine.handle());
        bool due = false;
        switch (w.kind) {
        case WaitRequest::Kind::None:
        case WaitRequest::Kind::Frame: due = true; break;
        case WaitRequest::Kind::Seconds:
            e.waited += deltaTime;
            due = e.waited + 1e-6f >= w.seconds;
            break;
        case WaitRequest::Kind::RealSeconds:
            e.waited += unscaledDeltaTime;
            due = e.waited + 1e-6f >= w.seconds;
            break;
        case WaitRequest::Kind::Until:
            try {
                due = !w.until || w.until();
            } catch (const std::exception& ex) {
                Debuger::LogError(std::string("routine condition failed: ") + ex.what());
                e.finished = true;
            }
            break;
        case WaitRequest::Kind::FixedStep:
        case WaitRequest::Kind::Child: break;
        }
        if (due && !e.finished) resume(e);
    }
    --depth_;
    compact();
}

RoutineId RoutineRunner::delay(SceneObject* owner, float seconds, std::function<void()> callback, bool realTime) {
    return start(owner, [seconds, realTime, cb = std::move(callback)]() -> Routine {
        if (realTime)
            co_await waitRealSeconds(seconds);
        else
            co_await waitSeconds(seconds);
        if (cb) cb();
    });
}

void RoutineRunner::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->finished = true;
    compact();
}

void RoutineRunner::stopAll(const SceneObject* owner) {
    if (!owner) return;
    for (auto& e : entries_)
        if (e->owned && e->ownerAddress == owner) e->finished = true;
    compact();
}

void RoutineRunner::stopEverything() {
    for (auto& e : entries_) e->finished = true;
    compact();
}

bool RoutineRunner::isRunning(RoutineId id) const {
    for (auto& e : entries_)
        if (e->id == id) return !e->finished;
    return false;
}

int RoutineRunner::runningCount() const {
    int n = 0;
    for (auto& e : entries_) n += e->finished ? 0 : 1;
    return n;
}

void RoutineRunner::compact() {
    if (depth_ > 0) return;
    // Destroying a coroutine frame can run destructors that stop routines;
    // move the dead ones out first.
    std::vector<std::unique_ptr<Entry>> dead;
    for (auto& e : entries_)
        if (e->finished) dead.push_back(std::move(e));
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e; });
    ++depth_;
    dead.clear();
    --depth_;
}

} // namespace QuillHost
