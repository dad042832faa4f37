/*
 * Checks an event that calls its subscribers in the order they were added, with the focus on
 * changes made while it is being raised. A subscriber is known by its object and method, or by an
 * owner address when it is a lambda. Removals take effect at once, while additions wait for the
 * next raise.
 */
#include "core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuillFrameWork::Event;

namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Needed only by onValueRemoveSelf, which dereferences it without a check.
    Event<int>* event = nullptr;
    void onValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
    void onValueRemoveSelf(int v) {
        onValue(v);
        event->remove(this, &Listener::onValueRemoveSelf);
    }
};

} // namespace

TEST(EventTest, SamePairIsAddedOnceAndRemovedByIdentity) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"};
    e.add(&a, &Listener::onValue);
    e.add(&a, &Listener::onValue);
    e(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    e.remove(&a, &Listener::onValue);
    e(2);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(e.empty());
}

TEST(EventTest, ChangesDuringDispatch) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a", &e}, b{&log, "b", &e}, c{&log, "c", &e};
    // In the first raise a logs and removes itself, then b removes c and adds a again with
    // onValue, which does not run yet. In the second raise b's changes have no effect, since c is
    // gone and a is already there, and a logs "a:2".
    e.add(&a, &Listener::onValueRemoveSelf);
    // b removes c while the event runs: c must not be called afterwards.
    e.add(&b, [&](int) { e.remove(&c, &Listener::onValue); e.add(&a, &Listener::onValue); });
    e.add(&c, &Listener::onValue);
    e(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1"}));
    e(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "a:2"}));
}

TEST(EventTest, RemoveAllByOwner) {
    int calls = 0;
    Event<> e;
    int owner1 = 0, owner2 = 0;
    e.add(&owner1, [&] { ++calls; });
    e.add(&owner2, [&] { calls += 10; });
    // Only the callback tied to owner1 goes, so the total is 10 and not 11.
    e.removeAll(&owner1);
    e();
    EXPECT_EQ(calls, 10);
}

TEST(EventTest, ASubscriberThatAddsManyWhileRaisedRunsToItsEndAndTheNewOnesRunNextTime) {
    std::vector<std::string> log;
    Event<int> e;
    std::vector<Listener> added;
    added.reserve(64);
    for (int i = 0; i < 64; ++i) added.push_back(Listener{&log, "n" + std::to_string(i)});
    struct Grower {
        Event<int>* event;
        std::vector<Listener>* listeners;
        std::vector<std::string>* log;
        // Still reads its own members after the additions, so the callable being run has to
        // survive the growth of the subscriber list.
        void onValue(int v) {
            // Enough to move the list while this very call runs.
            for (auto& l : *listeners) event->add(&l, &Listener::onValue);
            log->push_back("grower:" + std::to_string(v));
        }
    } grower{&e, &added, &log};
    e.add(&grower, &Grower::onValue);
    e(1);
    EXPECT_EQ(log, (std::vector<std::string>{"grower:1"}));
    log.clear();
    e(2);
    // One grower and 64 listeners. The grower adds the same 64 pairs again during this raise, but
    // they count as duplicates, so the number stays 65.
    ASSERT_EQ(log.size(), 65u);
    EXPECT_EQ(log.front(), "grower:2");
    EXPECT_EQ(log.back(), "n63:2");
}

TEST(EventTest, ACopyKeepsItsOwnSubscribers) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    e.add(&a, &Listener::onValue);
    // From here the two lists are separate: e loses a and logs nothing, while the copy still calls
    // a and then b.
    Event<int> copy = e;
    copy.add(&b, &Listener::onValue);
    e.remove(&a, &Listener::onValue);
    e(1);
    copy(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "b:2"}));
}
