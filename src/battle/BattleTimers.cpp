/*
 * Counts battle callbacks down in entries_ and, once due, moves them to running_, where update()
 * calls them. Callbacks may add, cancel or clear timers while they run, so entries are marked dead
 * first and erased only where no loop is using them.
 */
#include "battle/BattleTimers.h"

#include <algorithm>
#include <utility>

namespace {
// Frame times are sums of floats: 12 frames of 1/60 s must count as 0.2 s.
constexpr double kTolerance = 1e-5;
} // namespace

BattleTimers::Id BattleTimers::after(float seconds, std::function<void()> callback, const void* owner) {
    Id id = nextId_++;
    entries_.push_back(Entry{id, seconds > 0.f ? static_cast<double>(seconds) : 0.0, owner, std::move(callback), true});
    return id;
}

void BattleTimers::cancel(Id id) {
    for (auto& e : entries_)
        if (e.id == id) e.alive = false;
    for (auto& e : running_)
        if (e.id == id) e.alive = false;
}

void BattleTimers::cancelAll(const void* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.alive = false;
    for (auto& e : running_)
        if (e.owner == owner) e.alive = false;
}

void BattleTimers::clear() {
    entries_.clear();
    // Only marked, since update() may be looping over running_ at this moment.
    for (auto& e : running_) e.alive = false;
}

void BattleTimers::update(float dt) {
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    std::vector<Entry> due;
    for (auto& e : entries_) {
        e.remaining -= dt;
        if (e.remaining <= kTolerance) {
            due.push_back(std::move(e));
            // The entry's content has moved to due; the dead shell is erased below.
            e.alive = false;
        }
    }
    std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
    if (due.empty()) return;
    // The more negative, the earlier it was due: after a 0.05 s step, timers of 0.01 and 0.03
    // stand at -0.04 and -0.02 and run in that order.
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.remaining < b.remaining; });
    // A callback may cancel another one that fell due in this same update.
    auto outer = std::move(running_);
    running_ = std::move(due);
    for (size_t i = 0; i < running_.size(); ++i) {
        if (!running_[i].alive) continue;
        // Dead before it is called, and called from a local copy, so the callback cannot run
        // twice.
        running_[i].alive = false;
        auto callback = std::move(running_[i].callback);
        if (callback) callback();
    }
    // Gives an enclosing update() its own list back when this one was called from a callback.
    running_ = std::move(outer);
}

int BattleTimers::pendingCount() const {
    int n = 0;
    for (auto& e : entries_) n += e.alive ? 1 : 0;
    return n;
}

bool BattleTimers::isPending(Id id) const {
    for (auto& e : entries_)
        if (e.id == id && e.alive) return true;
    return false;
}
