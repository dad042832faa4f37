/*
 * Runs tweens and sequences by stepping a Host in fixed frames and reading the values at chosen
 * moments, so no result depends on the real clock. The tests follow a tween through its life:
 * ordered and looping playback, easing, time scales, and ending by completion, by a kill or
 * because its target is destroyed. Callbacks add to local logs and counters, which the tests check
 * once the frames have run.
 */
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace QuillHost;

namespace {

constexpr float kFrame = 1.f / 60.f;

void run(Host& host, float seconds, float frame = kFrame) {
    // The added half rounds to the nearest frame. Without it, a quotient such as 14.999 for 0.25
    // seconds would be cut to 14 frames instead of 15.
    int frames = static_cast<int>(seconds / frame + 0.5f);
    for (int i = 0; i < frames; ++i) host.step(frame);
}

TEST(TweenTest, SequenceRunsItemsInOrderWithIntervalsAndCallbacks) {
    Host host;
    SceneObject* card = host.createObject("card");
    std::vector<std::string> log;
    Sequence seq = host.tweens().sequence();
    seq.append(host.tweens().localMove(*card, {100, 0, 0}, 0.5f).setEase(Ease::Linear))
        .appendCallback([&] { log.push_back("moved x=" + std::to_string(static_cast<int>(card->localPosition().x))); })
        .appendInterval(0.5f)
        // Starts from where the first move ended, read when it starts.
        .append(host.tweens().localMove(*card, {100, 50, 0}, 0.5f).setEase(Ease::Linear))
        .onComplete([&] { log.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.duration(), 1.5f);

    run(host, 0.25f);
    EXPECT_NEAR(card->localPosition().x, 50.f, 1e-3f);
    run(host, 0.5f); // t = 0.75: in the pause
    EXPECT_EQ(log, (std::vector<std::string>{"moved x=100"}));
    EXPECT_NEAR(card->localPosition().y, 0.f, 1e-4f);
    run(host, 0.5f); // t = 1.25
    EXPECT_NEAR(card->localPosition().x, 100.f, 1e-3f);
    // 0.25 seconds into the second move of 0.5 seconds, so half of 50.
    EXPECT_NEAR(card->localPosition().y, 25.f, 1e-3f);
    // Ends at 1.55 seconds, just past the duration, so that completion has run.
    run(host, 0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"moved x=100", "done"}));
    EXPECT_FALSE(seq.isActive());
    EXPECT_EQ(host.tweens().activeCount(), 0);
}

// A sequence built inside a tween's callback takes its tweens out of the
// list the frame is walking; every walk started from that callback (kill by
// target, by id, all, the queries) must step over the emptied places.
TEST(TweenTest, SequenceBuiltInACallbackCanBeKilledAtOnce) {
    Host host;
    SceneObject* card = host.createObject("card");
    SceneObject* other = host.createObject("other");
    int killedByTarget = -1;
    bool tweeningAfter = true;
    int activeAfter = -1;
    // Lasts 2 seconds, so it outlives every step below and shows that killing by target leaves
    // other objects alone.
    host.tweens().localMove(*other, {5, 0, 0}, 2.f).setId("slow");
    // Runs inside the first run call, at about 0.1 seconds, while the manager is still updating
    // its list. The results are stored in outer variables and checked after the frame.
    host.tweens().scale(*card, {2, 2, 2}, 0.1f).onComplete([&] {
        auto& tweens = host.tweens();
        Sequence bump = tweens.sequence().setTarget(card);
        bump.append(tweens.localMove(*card, {10, 0, 0}, 0.5f)).append(tweens.scale(*card, {1, 1, 1}, 0.5f));
        bump.join(tweens.rotate(*card, {0, 0, 30}, 0.2f));
        EXPECT_FALSE(tweens.tweensOf(card).empty());
        killedByTarget = tweens.killTarget(card);
        tweeningAfter = tweens.isTweening(card);
        EXPECT_EQ(tweens.kill("nothing"), 0);
        // The scale whose callback is running has already finished and no longer counts.
        activeAfter = tweens.activeCount();
    });
    run(host, 0.2f);
    EXPECT_EQ(killedByTarget, 1) << "the sequence, not its nested tweens";
    EXPECT_FALSE(tweeningAfter);
    EXPECT_EQ(activeAfter, 1) << "only the other card's move";
    run(host, 1.f);
    EXPECT_NEAR(card->localPosition().x, 0.f, 1e-4f) << "the killed sequence does not move the card";
    // "slow" has run about 1.2 of its 2 seconds and is the one tween left to kill.
    EXPECT_EQ(host.tweens().killAll(), 1);
    EXPECT_EQ(host.tweens().activeCount(), 0);
}

TEST(TweenTest, KillWithOrWithoutCompleting) {
    Host host;
    SceneObject* a = host.createObject("a");
    SceneObject* b = host.createObject("b");
    int completions = 0;
    int calls = 0;
    // Gives an object two tweens of its own: the sequence and the move. The scale inside the
    // sequence is not counted separately, which is why killTarget returns 2 below.
    auto start = [&](SceneObject* o) {
        Sequence s = host.tweens().sequence().setTarget(o);
        s.append(host.tweens().scale(*o, {2, 2, 2}, 1.f))
            .appendCallback([&] { ++calls; })
            .onComplete([&] { ++completions; });
        host.tweens().localMove(*o, {0, 10, 0}, 1.f).setId("move");
    };
    start(a);
    start(b);
    run(host, 0.5f);

    // Without completing: left where it is, nothing more runs.
    EXPECT_EQ(host.tweens().killTarget(a, false), 2);
    // The easing is left at its default, so the test asks only for a value between start and end.
    Vector3 halfway = a->localScale();
    EXPECT_GT(halfway.x, 1.f);
    EXPECT_LT(halfway.x, 2.f);
    // Completing: jumps to the end, running what was still due.
    EXPECT_EQ(host.tweens().killTarget(b, true), 2);
    EXPECT_EQ(b->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(b->localPosition(), (Vector3{0, 10, 0}));
    // Only b's callbacks have run: a was killed without completing, so its counters never moved.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completions, 1);
    run(host, 1.f);
    EXPECT_EQ(a->localScale(), halfway);
    EXPECT_EQ(completions, 1);

    // By id, and by target and id.
    host.tweens().localMove(*a, {5, 0, 0}, 1.f).setId("move");
    host.tweens().localMove(*b, {5, 0, 0}, 1.f).setId("move");
    host.tweens().scale(*b, {3, 3, 3}, 1.f).setId("scalse");
    // Takes only b's move, so the next kill by id finds a's alone and jumps it to its end. The
    // scale with the other id is the one still active.
    EXPECT_EQ(host.tweens().kill(b, "move", false), 1);
    EXPECT_EQ(host.tweens().kill("move", true), 1);
    EXPECT_EQ(a->localPosition(), (Vector3{5, 0, 0}));
    EXPECT_EQ(host.tweens().activeCount(), 1);
}

TEST(TweenTest, TimeScalesAndIgnoringThem) {
    Host host;
    float scaled = 0.f, real = 0.f, both = 0.f;
    host.tweens().value(0, 1, 1.f, [&](float v) { scaled = v; }).setEase(Ease::Linear);
    host.tweens().value(0, 1, 1.f, [&](float v) { real = v; }).setEase(Ease::Linear).setIgnoreTimeScale();
    host.tweens().value(0, 1, 1.f, [&](float v) { both = v; }).setEase(Ease::Linear);
    // The two scales multiply: 0.4 seconds at 0.5 times 0.5 advances a scaled tween by 0.1, while
    // the one that ignores time scale advances by the full 0.4.
    host.time().setTimeScale(0.5f);
    host.tweens().setTimeScale(0.5f);
    run(host, 0.4f);
    EXPECT_NEAR(scaled, 0.1f, 1e-3f);
    EXPECT_NEAR(both, 0.1f, 1e-3f);
    EXPECT_NEAR(real, 0.4f, 1e-3f);
    // A stopped clock stops scaled tweens only.
    host.time().setTimeScale(0.f);
    run(host, 0.4f);
    EXPECT_NEAR(scaled, 0.1f, 1e-3f);
    EXPECT_NEAR(real, 0.8f, 1e-3f);
}

TEST(TweenTest, OutBackOvershootsAndSettlesOnTheEnd) {
    Host host;
    SceneObject* o = host.createObject("o");
    host.tweens().localMove(*o, {100, 0, 0}, 0.4f).setEase(Ease::OutBack);
    float highest = 0.f;
    // 30 frames are 0.5 seconds, longer than the 0.4 second tween, so the loop sees both the
    // overshoot and the rest position.
    for (int i = 0; i < 30; ++i) {
        host.step(kFrame);
        highest = std::max(highest, o->localPosition().x);
    }
    EXPECT_GT(highest, 105.f); // about 10 % past the end
    // Compared exactly: the tween has to finish on the end value itself, without a rounding error
    // left by the curve.
    EXPECT_EQ(o->localPosition().x, 100.f);
    EXPECT_GT(evaluateEase(Ease::OutBack, 0.6f), 1.f);
    EXPECT_EQ(evaluateEase(Ease::OutBack, 1.f), 1.f);
}

TEST(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    Host host;
    SceneObject* o = host.createObject("o");
    auto* group = o->addComponent<FadeGroup>();
    bool called = false;
    host.tweens().fade(*group, 0.f, 1.f).onComplete([&] { called = true; });
    Sequence s = host.tweens().sequence();
    // The interval matters: at 0.1 seconds, when the object is destroyed, the nested scale has not
    // started yet and would first touch its target later.
    s.appendInterval(0.2f).append(host.tweens().scale(*o, {0, 0, 0}, 1.f));
    run(host, 0.1f);
    o->destroy();
    run(host, 2.f); // the nested scale must not touch the freed object
    EXPECT_FALSE(called);
    EXPECT_FALSE(s.isActive());
    EXPECT_EQ(host.tweens().activeCount(), 0);
}

TEST(TweenTest, LoopsRestartOrGoBackAndForth) {
    Host host;
    float v = 0.f;
    int done = 0;
    host.tweens().value(0, 10, 0.5f, [&](float x) { v = x; }).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo)
        .onComplete([&] { ++done; });
    run(host, 0.75f);
    // The first pass ends at 0.5 seconds on 10; 0.25 seconds into the second pass the value is
    // half-way back. The whole tween ends at 1.0 second, and onComplete runs once, not once per
    // pass.
    EXPECT_NEAR(v, 5.f, 1e-3f); // on the way back
    run(host, 0.3f);
    EXPECT_NEAR(v, 0.f, 1e-4f);
    EXPECT_EQ(done, 1);

    // A sequence looping five times runs its callbacks five times.
    int flashes = 0;
    host.tweens().sequence().appendCallback([&] { ++flashes; }).appendInterval(0.1f).appendInterval(0.1f).setLoops(5);
    // Five passes of 0.2 seconds end at 1.0. The extra 0.1 shows that the callback at the start of
    // a pass does not run a sixth time.
    run(host, 1.1f);
    EXPECT_EQ(flashes, 5);
}

} // namespace
