#pragma once
// Routines: game code that runs across frames, written as C++20 coroutines.
//
//   Routine blink(SceneObject* o) {
//       o->setActive(false);
//       co_await waitSeconds(0.5f);      // game time
//       o->setActive(true);
//       co_await nextFrame();
//       co_await waitRealSeconds(0.3f);  // ignores the time scale
//       co_await waitFixedStep();
//       co_await waitUntil([&] { return ready; });
//       co_await other(o);               // runs another routine to its end
//   }
//   host.routines().start(owner, blink(owner));
//   host.routines().start(owner, [=]() -> Routine { ... });  // captures kept alive
//
// start() runs the body at once, inside the call, up to its first co_await.
// A routine belongs to a scene object and ends when that object is destroyed
// (null owner: it belongs to the host). Pass arguments by value: a reference
// argument must outlive the routine.
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace QuillHost {

struct WaitRequest {
    enum class Kind { None, Frame, Seconds, RealSeconds, FixedStep, Until, Child };
    Kind kind = Kind::None;
    float seconds = 0.f;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        WaitRequest wait;
        std::coroutine_handle<promise_type> child;    // routine awaited by this one
        std::coroutine_handle<promise_type> awaiter;  // routine that awaits this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // co_await on a routine runs it as a child.
    bool await_ready() const noexcept { return done(); }
    void await_suspend(Handle parent) noexcept {
        parent.promise().wait = {WaitRequest::Kind::Child, 0.f, {}};
        parent.promise().child = handle_;
        handle_.promise().awaiter = parent;
    }
    void await_resume() const noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// The awaitable behind the wait helpers below.
struct WaitAwaiter {
    WaitRequest request;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(request); }
    void await_resume() const noexcept {}
};

inline WaitAwaiter nextFrame() { return {{WaitRequest::Kind::Frame, 0.f, {}}}; }
// Resumes on the first frame at which the game time waited reaches seconds
// (at least one frame later).
inline WaitAwaiter waitSeconds(float seconds) { return {{WaitRequest::Kind::Seconds, seconds, {}}}; }
inline WaitAwaiter waitRealSeconds(float seconds) { return {{WaitRequest::Kind::RealSeconds, seconds, {}}}; }
inline WaitAwaiter waitFixedStep() { return {{WaitRequest::Kind::FixedStep, 0.f, {}}}; }
// Checked once per frame, from the next frame on.
inline WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {{WaitRequest::Kind::Until, 0.f, std::move(condition)}};
}

} // namespace QuillHost
