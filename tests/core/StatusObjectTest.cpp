/*
 * Drives a state machine, first alone and then inside objects that own one, and compares the order
 * in which its actions ran. Actions are closures stored per state number; setStatus() runs the
 * leave action of the old state and then the enter action of the new one, while update() runs an
 * action for the current state. State -1 stands for no state. The trickier tests let an action
 * change the state, clear the maps or stop the owning object while that action is still running.
 * The last group covers when the machine is created, dropped and left out of a copy.
 */
#include "core/BaseObject.h"
#include "core/Debuger.h"
#include "core/StatusObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using QuillFrameWork::LogCapture;

namespace {

// Records "enter:N", "leave:N" and "update:N" for the states it is given.
struct Recorder {
    StatusObject machine;
    std::vector<std::string> log;

    void onEnter(int s) {
        // The closures hold this Recorder's address, so a Recorder must not be moved or copied
        // once actions are set.
        machine.statusActions[s] = [this, s] { log.push_back("enter:" + std::to_string(s)); };
    }
    void onLeave(int s) {
        machine.leaveActions[s] = [this, s] {
            // Logs the status as read during the leave action, which shows that the old state is
            // still current then: going from 0 to 3 gives leave:0@0.
            log.push_back("leave:" + std::to_string(s) + "@" + std::to_string(machine.status()));
        };
    }
    void onUpdate(int s) {
        machine.updateActions[s] = [this, s](float) { log.push_back("update:" + std::to_string(s)); };
    }
    void all(int s) {
        onEnter(s);
        onLeave(s);
        onUpdate(s);
    }
};

using Log = std::vector<std::string>;

} // namespace

TEST(StatusObjectTest, StateChangesRunLeaveThenEnter) {
    struct Case {
        const char* name;
        bool ignoreSameState;
        std::vector<int> sets;
        Log expected;
    };
    // In the row 3, -1, 4 the machine leaves 0, enters 3, leaves 3 for -1, then enters 4 with no
    // leave entry, since -1 has no actions that run. In the last row state 7 adds nothing, so
    // leave:0 is followed directly by enter:3.
    const Case cases[] = {
        {"fresh machine is in 0 and leaves it", false, {3}, {"leave:0@0", "enter:3"}},
        {"same state restarts", false, {3, 3}, {"leave:0@0", "enter:3", "leave:3@3", "enter:3"}},
        {"same state ignored", true, {3, 3}, {"leave:0@0", "enter:3"}},
        {"-1 leaves and enters nothing", false, {3, -1, 4}, {"leave:0@0", "enter:3", "leave:3@3", "enter:4"}},
        {"state without actions is valid", false, {7, 3}, {"leave:0@0", "enter:3"}},
    };
    for (auto& c : cases) {
        Recorder r;
        r.machine.ignoreSameState = c.ignoreSameState;
        for (int s : {0, 3, 4}) r.all(s);
        r.all(-1);  // never runs: -1 is no state
        for (int s : c.sets) r.machine.setStatus(s);
        EXPECT_EQ(r.log, c.expected) << c.name;
    }
}

TEST(StatusObjectTest, LeaveOnlyStateRunsNothingOnEntry) {
    Recorder r;
    r.onLeave(5);
    r.machine.setStatus(5);
    EXPECT_TRUE(r.log.empty());
    r.machine.setStatus(6);
    EXPECT_EQ(r.log, (Log{"leave:5@5"}));
    EXPECT_EQ(r.machine.status(), 6);
}

TEST(StatusObjectTest, EnterActionMayMoveOnAtOnce) {
    Recorder r;
    r.onLeave(1);
    r.onLeave(2);
    r.onEnter(3);
    // The nested setStatus(2) completes its whole chain, leaving 1, entering 2 and moving on to 3,
    // before it returns here. That is why "after nested" is the last entry although state 1 was
    // entered first.
    r.machine.statusActions[1] = [&] {
        r.log.push_back("enter:1");
        r.machine.setStatus(2);
        r.log.push_back("after nested");
    };
    r.machine.statusActions[2] = [&] {
        r.log.push_back("enter:2");
        r.machine.setStatus(3);
    };
    r.machine.setStatus(1);
    EXPECT_EQ(r.log, (Log{"enter:1", "leave:1@1", "enter:2", "leave:2@2", "enter:3", "after nested"}));
    EXPECT_EQ(r.machine.status(), 3);
}

TEST(StatusObjectTest, LeaveActionThatSetsAStateDoesNotRecurse) {
    Recorder r;
    int leaves = 0;
    // Leaving 1 for 3 runs this action, which asks for 2. The nested call must not run the leave
    // action again, or it would recurse without end, and the outer target 3 wins.
    r.machine.leaveActions[1] = [&] {
        ++leaves;
        r.machine.setStatus(2);
    };
    r.machine.setStatus(1);
    r.machine.setStatus(3);
    EXPECT_EQ(leaves, 1);
    EXPECT_EQ(r.machine.status(), 3);
}

TEST(StatusObjectTest, UpdateRunsExactlyOneAction) {
    Recorder r;
    int defaults = 0;
    r.machine.defaultUpdateAction = [&](float) { ++defaults; };
    // This action moves to state 2 during the update. The default action must not run for state 2
    // in that same call, so defaults stays 0 until the next update.
    r.machine.updateActions[1] = [&](float dt) {
        r.log.push_back("update:1 " + std::to_string(dt).substr(0, 3));
        r.machine.setStatus(2);
    };
    r.machine.setStatus(1);
    r.machine.update(0.5f);
    EXPECT_EQ(r.log, (Log{"update:1 0.5"}));
    EXPECT_EQ(defaults, 0);
    r.machine.update(0.5f);  // state 2 has no own action
    EXPECT_EQ(defaults, 1);
    r.machine.clearStatus();
    r.machine.update(0.5f);  // -1 runs nothing, even the default
    EXPECT_EQ(defaults, 1);
    EXPECT_EQ(r.machine.status(), -1);
}

TEST(StatusObjectTest, ClearStatusOnNoStateRunsNothingAndClearActionForgetsAll) {
    Recorder r;
    r.all(0);
    r.machine.clearStatus();
    EXPECT_EQ(r.log, (Log{"leave:0@0"}));
    // The machine is already in -1, so there is no state to leave and the log keeps its single
    // entry.
    r.machine.clearStatus();
    EXPECT_EQ(r.log.size(), 1u);

    r.all(1);
    r.machine.defaultUpdateAction = [&](float) { r.log.push_back("default"); };
    // Drops the enter, leave and update actions as well as the default one, so neither entering 1
    // nor updating adds to the log.
    r.machine.clearAction();
    r.machine.setStatus(1);
    r.machine.update(1.f);
    EXPECT_EQ(r.log.size(), 1u);
}

TEST(StatusObjectTest, ActionMayClearTheMapsWhileItRuns) {
    StatusObject m;
    std::string seen;
    // 64 characters exceed the small-string buffer of the common standard libraries, so the text
    // lives on the heap and a closure destroyed too early would leave it freed.
    m.statusActions[1] = [&m, &seen, text = std::string(64, 'x')] {
        m.clearAction();
        seen = text;  // the running closure must still be alive
    };
    m.setStatus(1);
    EXPECT_EQ(seen.size(), 64u);
}

namespace {

struct Machine : BaseObject {
    bool needStatusObject() const override { return true; }
    int initCount = 0;
    std::vector<std::string> log;
    void init() override {
        BaseObject::init();
        ++initCount;
    }
    void start() override {
        statusActions()[1] = [this] { log.push_back("enter:1"); };
        leaveActions()[1] = [this] { log.push_back("leave:1"); };
        updateActions()[1] = [this](float) { log.push_back("update:1"); };
        setBaseState(1);
    }

protected:
    // The copy constructor carries log and initCount over, but the copy does not share the
    // machine: its baseState is 0 while the original is in 1.
    std::unique_ptr<BaseObject> clone() const override { return std::make_unique<Machine>(*this); }
};

struct Plain : BaseObject {};

} // namespace

TEST(BaseObjectTest, LifecycleAndStopDropsTheMachine) {
    auto m = BaseObject::create<Machine>();
    EXPECT_EQ(m->initCount, 1);
    m->start();
    m->update(0.1f);
    EXPECT_EQ(m->baseState(), 1);
    m->stop();
    EXPECT_EQ(m->log, (std::vector<std::string>{"enter:1", "update:1", "leave:1"}));
    EXPECT_EQ(m->statusObject(), nullptr);
    EXPECT_EQ(m->initCount, 1);  // stop does not bring the machine back

    LogCapture capture;
    // Setting a state after stop() logs an error and leaves the object without a machine instead
    // of making a new one.
    m->setBaseState(2);
    EXPECT_TRUE(capture.contains(QuillFrameWork::LogLevel::Error, "status赋值时已被释放Machine"));
    m->update(0.1f);
    EXPECT_EQ(m->log.size(), 3u);
}

TEST(BaseObjectTest, ObjectWithoutMachineIgnoresUpdates) {
    Plain p;
    p.start();
    p.update(1.f);
    p.stop();
    EXPECT_EQ(p.statusObject(), nullptr);
}

TEST(BaseObjectTest, ConstructedObjectInitialisesOnFirstUse) {
    Machine m;
    EXPECT_EQ(m.initCount, 0);
    // Direct construction does not run init(). The first access to the machine inside start()
    // does, and the later accesses there do not repeat it.
    m.start();
    EXPECT_EQ(m.initCount, 1);
    EXPECT_EQ(m.baseState(), 1);
}

TEST(BaseObjectTest, ShallowCopyGetsItsOwnMachine) {
    auto m = BaseObject::create<Machine>();
    m->start();
    auto copied = m->copy();
    ASSERT_NE(copied, nullptr);
    auto* c = static_cast<Machine*>(copied.get());
    EXPECT_NE(c->statusObject(), m->statusObject());
    EXPECT_EQ(c->baseState(), 0);
    c->setBaseState(-1);
    EXPECT_EQ(m->baseState(), 1);

    LogCapture capture;
    EXPECT_EQ(Plain().shallowCopy(), nullptr);  // no clone() given
    EXPECT_EQ(capture.count("shallowCopy is not available for Plain"), 1);
}

TEST(BaseObjectTest, ActionMayStopItsOwnObject) {
    auto m = BaseObject::create<Machine>();
    // stop() drops the machine while one of its own actions is running, so the call in progress
    // must survive losing it.
    m->statusActions()[2] = [&] { m->stop(); };
    m->setBaseState(2);
    EXPECT_EQ(m->statusObject(), nullptr);
}
