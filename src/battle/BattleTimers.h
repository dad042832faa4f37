#pragma once
// One-shot callbacks after some seconds of battle animation time. The table
// advances them from its own frame update, scaled by its animation speed, so
// the card sequences that stand in for animations (a death fading out, a
// heal popup without a view) keep the same timing with or without a view,
// are deterministic, and end with the battle instead of outliving it.
#include <cstdint>
#include <functional>
#include <vector>

class BattleTimers {
public:
    using Id = std::uint64_t;

    // Runs callback on the first update at which the seconds have passed;
    // never inside this call, even for 0 seconds. owner is only a tag for
    // cancelAll.
    Id after(float seconds, std::function<void()> callback, const void* owner = nullptr);
    void cancel(Id id);
    void cancelAll(const void* owner);
    // Drops every pending callback without running it.
    void clear();

    // Callbacks that fall due run in order of their due time, ties in the
    // order they were made; one made while running starts counting next time.
    void update(float dt);

    int pendingCount() const;
    bool isPending(Id id) const;

private:
    struct Entry {
        Id id;
        double remaining;
        const void* owner;
        std::function<void()> callback;
        bool alive;
    };
    std::vector<Entry> entries_;
    std::vector<Entry> running_;  // fell due in the update now running
    Id nextId_ = 1;
};
