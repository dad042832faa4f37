/*
 * Carries answers from the thread the native side uses to the caller of dispatchPending(). call()
 * stamps each request with the current generation, post() queues its answers under the lock, and
 * dispatchPending() runs the handlers. Replacing the native side raises the generation, which
 * marks older requests as stale.
 */
#include "platform/EngineBridge.h"

#include "core/Debuger.h"

namespace QuillFrameWork {

std::string BridgeCommand::text(const std::string& name) const {
    auto it = arguments.find(name);
    return it == arguments.end() ? std::string() : it->second.toText();
}

EngineBridge& EngineBridge::instance() {
    static EngineBridge bridge;
    return bridge;
}

void EngineBridge::setNativeSide(std::shared_ptr<NativeSide> side) {
    std::lock_guard lock(queueLock_);
    side_ = std::move(side);
    registered_.clear();
    queue_.clear();
    // A request sent at generation 3 still carries 3 when its answer comes; with the counter now
    // at 4, post() drops it.
    ++generation_;
    warnedNoSide_ = false;
}

bool EngineBridge::isRegistered(const std::string& service) const { return registered_.count(service) > 0; }

void EngineBridge::registerService(const std::string& service, const std::string& interfaceName,
                                   const std::string& implementationName) {
    // Nothing is recorded without a native side, so isRegistered() stays false and the service can
    // be registered later.
    if (!side_) return;
    side_->registerService(service, interfaceName, implementationName);
    registered_.insert(service);
}

void EngineBridge::call(const BridgeCommand& command, Handler handler) {
    if (!side_) {
        // Warns once for each stretch without a native side; setNativeSide() resets the flag. The
        // handler is not called.
        if (!warnedNoSide_) Debuger::LogWarning("EngineBridge: no native service; \"" + command.method + "\" goes nowhere");
        warnedNoSide_ = true;
        return;
    }
    unsigned generation = generation_;
    BridgeCommand sent = command;
    sent.expectsAnswer = true;
    // The native side may call this more than once; each answer queues its own copy of the
    // handler.
    side_->send(sent, [this, handler = std::move(handler), generation](const BridgeResult& result) {
        post(handler, result, generation);
    });
}

void EngineBridge::callOneTime(BridgeCommand command) {
    if (!side_) return;
    command.expectsAnswer = false;
    side_->send(command, nullptr);
}

void EngineBridge::post(Handler handler, const BridgeResult& result, unsigned generation) {
    std::lock_guard lock(queueLock_);
    if (generation != generation_ || !handler) return; // an answer of a native side that was replaced
    queue_.push_back({std::move(handler), result, generation});
}

int EngineBridge::dispatchPending() {
    std::deque<Pending> due;
    {
        std::lock_guard lock(queueLock_);
        // Swapping empties the queue under a short lock. Handlers then run unlocked, so one that
        // causes a new post() does not deadlock, and that answer waits for the next call.
        due.swap(queue_);
    }
    int delivered = 0;
    for (Pending& p : due) {
        // A handler earlier in this batch may have replaced the native side; the remaining old
        // answers are skipped and not counted.
        if (p.generation != generation_) continue;
        p.handler(p.result);
        ++delivered;
    }
    return delivered;
}

size_t EngineBridge::pendingCount() const {
    std::lock_guard lock(queueLock_);
    return queue_.size();
}

} // namespace QuillFrameWork
