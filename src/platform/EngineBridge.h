#pragma once
// The game's end of the bridge to native services. Commands go to the
// installed NativeSide; its answers wait in a queue and reach their handlers
// only in dispatchPending(), which the account manager calls once a frame on
// the main thread. So an answer never arrives inside the call that asked
// for it, and never on another thread.
//
// Without a native side every command is dropped (logged once): the game
// then waits for answers that never come, as with a service that hangs.
#include "platform/NativeSide.h"

#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>

namespace QuillFrameWork {

class EngineBridge {
public:
    using Handler = std::function<void(const BridgeResult&)>;

    static EngineBridge& instance();

    // Replaces the native side; registrations and waiting answers of the
    // old one are dropped. None leaves the bridge without one.
    void setNativeSide(std::shared_ptr<NativeSide> side);
    NativeSide* nativeSide() const { return side_.get(); }

    bool isRegistered(const std::string& service) const;
    void registerService(const std::string& service, const std::string& interfaceName,
                         const std::string& implementationName);

    // A command whose answers go to `handler` (every answer, for a command
    // that answers more than once).
    void call(const BridgeCommand& command, Handler handler);
    // A one-time command: nothing comes back.
    void callOneTime(BridgeCommand command);

    // Delivers the answers that arrived before this call; answers that
    // arrive while they are handled wait for the next call. Returns how
    // many were delivered.
    int dispatchPending();
    size_t pendingCount() const;

private:
    EngineBridge() = default;
    struct Pending {
        Handler handler;
        BridgeResult result;
        unsigned generation;
    };
    void post(Handler handler, const BridgeResult& result, unsigned generation);

    std::shared_ptr<NativeSide> side_;
    std::set<std::string> registered_;
    mutable std::mutex queueLock_; // a native side may answer from its own thread
    std::deque<Pending> queue_;
    unsigned generation_ = 0;
    bool warnedNoSide_ = false;
};

} // namespace QuillFrameWork
