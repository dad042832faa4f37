/*
 * Drives scene components through a Host and checks what can be seen from outside: which camera is
 * the main one, how fades combine, when a clip ends, what lands in the audio log and which state
 * an animator is in. Components are added to objects made by the host, and time moves only when a
 * test calls host.step, so setters can be tried before and after a frame. The rich text tests need
 * no host and work on plain strings. One controller text is shared by two animator tests, and a
 * table of broken ones checks the error messages. Where a test has a table of cases, the failure
 * output names the case.
 */
#include "host/Animator.h"
#include "host/Camera.h"
#include "host/AssetLibrary.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/SoundSource.h"
#include "host/Text.h"
#include "host/TextRun.h"
#include "host/VideoPlayer.h"

#include <gtest/gtest.h>

#include <functional>

using namespace QuillHost;

namespace {

// A closing tag brings back what held before its opening tag: the text after </size> is 40 again,
// not 24. The two properties are independent, so the red run keeps the base size, and a colour
// written with six digits gets alpha 1.
TEST(RichTextTest, SizeAndColorTagsBecomeRuns) {
    Color base = Color::black();
    auto runs = parseRichText("12<size=24>/30</size> <color=#ff0000>hot</color>", 40.f, base);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"12", 40.f, base}));
    EXPECT_EQ(runs[1], (TextRun{"/30", 24.f, base}));
    EXPECT_EQ(runs[2], (TextRun{" ", 40.f, base}));
    EXPECT_EQ(runs[3], (TextRun{"hot", 40.f, Color{1, 0, 0, 1}}));
}

// A tag is removed only if its name is known and its value can be read. A refused opening tag
// leaves its closing tag without a partner, so that stays in the text as well. A good tag that is
// never closed is still removed and holds to the end of the text.
TEST(RichTextTest, WhatIsNotATagStaysText) {
    struct Case {
        const char* in;
        const char* plain;
    };
    const Case cases[] = {
        {"a < b", "a < b"},
        {"<size=big>x</size>", "<size=big>x</size>"},  // bad size: literal (and so its close)
        {"</color>x", "</color>x"},                    // close without open
        {"<color=red>open to the end", "open to the end"},
        {"【名字】<size=30>代价</size>", "【名字】代价"}, // UTF-8 passes through
        {"<b><i>x</i></b>", "x"},
        {"<unknown>x", "<unknown>x"},
    };
    for (auto& c : cases) EXPECT_EQ(stripRichText(c.in), c.plain) << c.in;
}

// The main camera is the first one tagged "MainCamera" that is on, in the
// order the scene is walked (drawing order, parents before children, as
// siblings stand), whatever order the cameras were made in.
TEST(ComponentsTest, MainCameraIsTheFirstTaggedCameraThatIsOn) {
    // Members are initialised in the order they are declared, so host must stay first and each
    // object must come before the objects and cameras made from it. A scene is built anew for each
    // case because the changes destroy or move things for good.
    struct Scene {
        Host host;
        SceneObject* first = host.createObject("first");
        SceneObject* inner = host.createObject("inner", first);
        SceneObject* second = host.createObject("second");
        // Made in the reverse of the walk's order.
        Camera* innerCamera = inner->addComponent<Camera>();
        Camera* secondCamera = second->addComponent<Camera>();
        Camera* firstCamera = first->addComponent<Camera>();
        Scene() {
            // All three cameras carry the tag, so only their place in the walk and their on/off
            // state can decide between them. The walk goes first, inner, second.
            for (SceneObject* o : {first, inner, second}) o->setTag("MainCamera");
            // This camera stays on in all the cases. In the case "none left" it is the only one,
            // and the answer must still be null because it has no tag.
            host.createObject("untagged")->addComponent<Camera>();
        }
    };
    // The table is filled before any Scene exists, so a case names the camera it wants and the
    // pointer is looked up later.
    enum class Want { First, Inner, Second, None };
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        Want want;
    };
    // Inner is a child of first, so switching off or destroying the object "first" takes inner out
    // too and second wins. Switching off just first's camera, or changing just first's tag, leaves
    // inner in the running, and it comes before second.
    const Case cases[] = {
        {"as made", [](Scene&) {}, Want::First},
        {"the first camera off", [](Scene& s) { s.firstCamera->setEnabled(false); }, Want::Inner},
        {"its object off, children too", [](Scene& s) { s.first->setActive(false); }, Want::Second},
        {"moved in front", [](Scene& s) { s.second->setSiblingIndex(0); }, Want::Second},
        {"untagged", [](Scene& s) { s.first->setTag("Untagged"); }, Want::Inner},
        {"destroyed", [](Scene& s) { s.host.destroyImmediate(s.first); }, Want::Second},
        {"none left", [](Scene& s) { s.host.destroyImmediate(s.first), s.host.destroyImmediate(s.second); }, Want::None},
    };
    for (const Case& c : cases) {
        Scene scene;
        c.change(scene);
        // The pointers are chosen by c.want alone. After a case that destroys objects, the
        // pointers to their cameras are stale and must not be read; the cases that destroy ask for
        // second or for nothing.
        const Camera* want = c.want == Want::First    ? scene.firstCamera
                             : c.want == Want::Inner  ? scene.innerCamera
                             : c.want == Want::Second ? scene.secondCamera
                                                      : nullptr;
        EXPECT_EQ(Camera::main(scene.host), want) << c.what;
    }
}

// The image's own alpha is multiplied by that of the groups above it: 0.5 * 0.5 * 0.8 = 0.2. Once
// mid ignores its parents, top drops out and 0.5 * 0.8 = 0.4 is left.
TEST(ComponentsTest, FadeGroupAlphaMultipliesDownAndStopsAtIgnoreParents) {
    Host host;
    SceneObject* top = host.createObject("top");
    SceneObject* mid = host.createObject("mid", top);
    SceneObject* leaf = host.createObject("leaf", mid);
    top->addComponent<FadeGroup>()->setAlpha(0.5f);
    auto* midGroup = mid->addComponent<FadeGroup>();
    midGroup->setAlpha(0.5f);
    auto* img = leaf->addComponent<Image>();
    img->setAlpha(0.8f);
    EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.2f);
    midGroup->setIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.4f);
    midGroup->setEnabled(false); // a disabled group counts for nothing
    // Again 0.4, but now from top's 0.5 * 0.8. Had the disabled group still cut off its parents,
    // the result would be 0.8; had its alpha still counted with top's, it would be 0.2.
    EXPECT_FLOAT_EQ(img->effectiveAlpha(), 0.4f);
}

// Calling play does not make the player ready at once: it is still unprepared after the first step
// and prepared after the second. Only from there is the playing time counted against the 0.5 s
// clip.
TEST(ComponentsTest, VideoPlayerPreparesNextFrameAndReportsEachLoop) {
    Host host;
    auto* v = host.createObject("tv")->addComponent<VideoPlayer>();
    v->setClip(VideoClip{"Video/loop", 0.5f});
    v->isLooping = true;
    int ends = 0;
    v->loopPointReached.add(&ends, [&](VideoPlayer*) { ++ends; });
    v->play();
    EXPECT_FALSE(v->isPrepared());
    host.step(0.1f);
    EXPECT_FALSE(v->isPrepared());
    host.step(0.1f);
    EXPECT_TRUE(v->isPrepared());
    EXPECT_TRUE(v->isPlaying());
    for (int i = 0; i < 10; ++i) host.step(0.1f); // 1.0 s of playing
    EXPECT_EQ(ends, 2);
    v->isLooping = false;
    // Another 1.0 s would hold two more ends if the clip still looped. With looping off it ends
    // once, for a total of 3, and playing stops.
    for (int i = 0; i < 10; ++i) host.step(0.1f);
    EXPECT_EQ(ends, 3);
    EXPECT_FALSE(v->isPlaying());
}

TEST(ComponentsTest, SoundSourceRecordsRequests) {
    Host host;
    auto* s = host.createObject("sfx")->addComponent<SoundSource>();
    s->setClip("Audio/Sound/B_Heal");
    s->setVolume(0.7f);
    s->setLoop(true);
    s->play();
    s->stop();
    // Two entries for five calls: the setters log nothing by themselves, and their values show up
    // in the entry that play writes. The ASSERT also guards the indexing below.
    ASSERT_EQ(host.audioLog().size(), 2u);
    EXPECT_EQ(host.audioLog()[0].action, AudioAction::Play);
    EXPECT_EQ(host.audioLog()[0].file, "Audio/Sound/B_Heal");
    EXPECT_FLOAT_EQ(host.audioLog()[0].volume, 0.7f);
    EXPECT_TRUE(host.audioLog()[0].loop);
    EXPECT_EQ(host.audioLog()[1].action, AudioAction::Stop);
}

// A "from" of "*" matches whatever state is current, so trigger "0" can lead to tick from
// elsewhere than idle. The state far has no transition of its own that leads out, and it is
// reached only from idle with tr_pt above 2, which the default of 1 does not meet.
constexpr const char* kClock = R"({
  "parameters": [{"name": "0", "type": "trigger"}, {"name": "normal", "type": "trigger"},
                 {"name": "isActive", "type": "bool"}, {"name": "tr_pt", "type": "int", "default": 1}],
  "defaultState": "idle",
  "states": [{"name": "idle", "loop": true, "length": 1},
             {"name": "tick", "length": 0.25},
             {"name": "glow", "length": 1, "loop": true},
             {"name": "far", "length": 1}],
  "transitions": [{"from": "*", "to": "tick", "when": [{"parameter": "0"}]},
                  {"from": "tick", "to": "idle", "atEnd": true},
                  {"from": "idle", "to": "glow", "when": [{"parameter": "isActive", "is": "true"}]},
                  {"from": "glow", "to": "idle", "when": [{"parameter": "isActive", "is": "false"}]},
                  {"from": "idle", "to": "far", "when": [{"parameter": "tr_pt", "is": "greater", "value": 2}]}]
})";

TEST(AnimatorTest, TriggersBoolsAndEndOfStateDriveTheStates) {
    Host host;
    std::string error;
    auto controller = host.assets().controllerFromText("Card/card_animator/clock", kClock, &error);
    ASSERT_TRUE(controller) << error;
    EXPECT_EQ(controller->name, "clock");
    auto* a = host.createObject("clock")->addComponent<Animator>();
    a->setController(controller);
    // The default state and the parameters' default values are in place as soon as the controller
    // is set, before any step.
    EXPECT_EQ(a->currentState(), "idle");
    EXPECT_EQ(a->getInteger("tr_pt"), 1);

    a->setTrigger("0");
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "tick");
    for (int i = 0; i < 3; ++i) host.step(0.1f); // 0.3 s > 0.25: back to idle, trigger used up
    EXPECT_EQ(a->currentState(), "idle");
    // One more frame in idle shows that the trigger is gone; were it still set, the "*" transition
    // would lead to tick again.
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "idle");

    a->setBool("isActive", true);
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "glow");
    a->setBool("isActive", false);
    a->setInteger("tr_pt", 3);
    // The state far can be entered only from idle, so the way from glow takes two transitions:
    // isActive being false leads to idle, then 3 > 2 leads to far. Two frames are given for them.
    host.step(0.1f);
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "far");
}

// The animator keeps what its transitions' conditions came to until a
// parameter changes: after many quiet frames every change must still be
// seen, and a change undone before the next frame must leave it where it is.
TEST(AnimatorTest, ConditionsAreLookedAtAgainAfterEveryChangeOfAParameter) {
    Host host;
    std::string error;
    auto controller = host.assets().controllerFromText("Card/card_animator/clock", kClock, &error);
    ASSERT_TRUE(controller) << error;
    auto* a = host.createObject("clock")->addComponent<Animator>();
    a->setController(controller);
    // Half a second in which no parameter changes, so conditions worked out earlier could be
    // reused. It is shorter than the 1 s length of idle and glow.
    auto quietFrames = [&] {
        for (int i = 0; i < 5; ++i) host.step(0.1f);
    };
    quietFrames();
    a->setInteger("tr_pt", 2); // not greater than 2
    a->setBool("isActive", false); // as it was
    quietFrames();
    EXPECT_EQ(a->currentState(), "idle");
    a->setBool("isActive", true);
    a->setBool("isActive", false); // undone before the frame
    a->setTrigger("0");
    a->resetTrigger("0");
    quietFrames();
    EXPECT_EQ(a->currentState(), "idle");
    a->setInteger("tr_pt", 3);
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "far");

    // Back to idle by a new controller: its parameters start afresh.
    a->setController(controller);
    // If tr_pt had kept its 3, idle would move on to far during these frames.
    quietFrames();
    EXPECT_EQ(a->currentState(), "idle");
    a->setBool("isActive", true);
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "glow");
    quietFrames();
    a->setBool("isActive", false);
    host.step(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
    // A trigger set twice is one trigger: it is used up by the first tick.
    a->setTrigger("0");
    a->setTrigger("0");
    // The first frame enters tick and the next three add 0.3 s, which outlasts its 0.25 s.
    for (int i = 0; i < 4; ++i) host.step(0.1f);
    EXPECT_EQ(a->currentState(), "idle");
}

TEST(AnimatorTest, BadControllerNamesTheFileAndThePlace) {
    Host host;
    struct Case {
        const char* json;
        const char* expected;
    };
    // The message gives the file, then the place: a path with indexes from 0 for JSON that parses,
    // or a line and column counted from 1 for JSON that does not. In the last case the second line
    // has its stray comma in column 15, and the brace after it, in column 16, is where parsing
    // fails.
    const Case cases[] = {
        {R"({"states": [{"name": "a"}], "transitions": [{"to": "b", "atEnd": true}]})",
         "Card/card_animator/x.json: transitions[0].to: no state named \"b\""},
        {R"({"parameters": [{"name": "p", "type": "bool"}], "states": [{"name": "a"}],
             "transitions": [{"to": "a", "when": [{"parameter": "p", "is": "greater"}]}]})",
         "Card/card_animator/x.json: transitions[0].when[0].is: test \"greater\" does not fit parameter \"p\""},
        {R"({"states": [{"name": "a", "lenght": 1}]})", "Card/card_animator/x.json: states[0].lenght: unknown field"},
        {"{\"states\": [\n  {\"name\": \"a\",}\n]}", "Card/card_animator/x.json: line 2, column 16: not valid JSON"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(host.assets().controllerFromText("Card/card_animator/x.json", c.json, &error));
        // rfind with position 0 can match only at the start, so this tests for a prefix: the
        // message may go on after the expected text.
        EXPECT_EQ(error.rfind(c.expected, 0), 0u) << error;
    }
}

} // namespace
