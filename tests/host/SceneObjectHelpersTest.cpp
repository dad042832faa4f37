/*
 * Exercises the static helpers that game code calls on scene objects: the setters, which act at
 * once, and the actions, which leave a tween or delay running until the host has stepped far
 * enough. Animation tests create the fixture resources before the host, so that controllers and
 * clips can be found by name. The action tests depend on the completion flag when stopping: true
 * brings the action to its end, false leaves the object as it stands.
 */
#include "HostFixture.h"

#include "host/Animation.h"
#include "host/Animator.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/SceneObject.h"
#include "host/SceneObjectAction.h"
#include "host/SceneObjectSetter.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillHost;
using QuillFrameWork::LogCapture;
using QuillFrameWork::LogLevel;
using QuillFrameWork::SceneObjectAction;
using QuillFrameWork::SceneObjectSetter;

namespace {

constexpr float kFrame = 1.f / 60.f;

TEST(SceneObjectSetterTest, PlayAniSetsANamedControllerOnceAndWarnsWhenMissing) {
    FixtureResources fixtures;
    Host host;
    SceneObject* pic = host.createObject("pic");
    auto* image = pic->addComponent<Image>();
    auto* animator = pic->addComponent<Animator>();

    SceneObjectSetter::playAni(animator, "monster_idle");
    EXPECT_EQ(animator->controllerName(), "monster_idle");
    EXPECT_EQ(image->sprite(), "monster:idle"); // the state's sprite shows
    animator->setTrigger("hit");
    host.step(kFrame);
    EXPECT_EQ(animator->currentState(), "hurt");
    // The same name again changes nothing (the state is not reset).
    SceneObjectSetter::playAni(animator, "monster_idle");
    EXPECT_EQ(animator->currentState(), "hurt");
    // An empty name leaves the present controller in place; an unknown one, below, does the same
    // but logs a warning.
    SceneObjectSetter::playAni(animator, "");
    EXPECT_EQ(animator->controllerName(), "monster_idle");

    LogCapture log;
    SceneObjectSetter::playAni(animator, "nobody");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "没有找到对应的动画：nobody"));
    EXPECT_EQ(animator->controllerName(), "monster_idle");
}

TEST(SceneObjectSetterTest, PlayAniOnAnAnimationReturnsTheClipLength) {
    FixtureResources fixtures;
    Host host;
    SceneObject* o = host.createObject("card");
    auto* animation = o->addComponent<Animation>();
    EXPECT_FLOAT_EQ(SceneObjectSetter::playAni(animation, ""), 0.f);
    EXPECT_FLOAT_EQ(SceneObjectSetter::playAni(animation, "Shake"), 0.4f);
    EXPECT_TRUE(animation->isPlaying("Shake"));
    host.step(0.1f);
    EXPECT_NEAR(o->localEulerAngles().z, 5.f, 1e-3f);
    // Already playing: not restarted.
    EXPECT_FLOAT_EQ(SceneObjectSetter::playAni(animation, "Shake"), 0.4f);
    // The time still reads the 0.1 s of the single step, which shows that the repeated call did
    // not rewind the clip.
    EXPECT_NEAR(animation->time(), 0.1f, 1e-4f);
    // While a clip plays, an empty name gives that clip's length; before anything had played, the
    // same call gave 0.
    EXPECT_FLOAT_EQ(SceneObjectSetter::playAni(animation, ""), 0.4f);
    EXPECT_FLOAT_EQ(SceneObjectSetter::playAni(animation, "NoSuchClip"), 0.f);
    // Thirty frames add 0.5 s to the 0.1 s already played, well past the clip's 0.4 s, and the
    // angle is back at 0.
    for (int i = 0; i < 30; ++i) host.step(kFrame);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(o->localEulerAngles().z, 0.f, 1e-4f);
}

TEST(SceneObjectSetterTest, ActiveByCheckAndTransformWrappers) {
    Host host;
    SceneObject* o = host.createObject("o");
    SceneObjectSetter::setActiveByCheck(o, false);
    EXPECT_FALSE(o->activeSelf());
    SceneObjectSetter::setActiveByCheck(nullptr, true); // no crash
    SceneObjectSetter::setRadian(o, 3.14159265f / 2.f);
    EXPECT_NEAR(SceneObjectSetter::getRotation(o), 90.f, 1e-3f);
    SceneObjectSetter::setLocalScale(o, 2.f);
    EXPECT_EQ(SceneObjectSetter::getLocalScale(o), (Vector3{2, 2, 2}));
    // The point is scaled and then turned: (1,0,0) becomes (2,0,0), and a quarter turn takes it to
    // (0,2,0).
    Vector3 w = SceneObjectSetter::nodeToWorld(o, {1, 0, 0});
    EXPECT_NEAR(w.y, 2.f, 1e-4f);
    Vector3 back = SceneObjectSetter::worldToNode(o, w);
    EXPECT_NEAR(back.x, 1.f, 1e-4f);
    EXPECT_NEAR(SceneObjectSetter::toEuler(SceneObjectSetter::toQuaternion({10, 20, 30})).y, 20.f, 1e-2f);
}

TEST(SceneObjectActionTest, TagsTargetsAndStopping) {
    Host host;
    SceneObject* o = host.createObject("o");
    o->addComponent<FadeGroup>();
    SceneObjectAction::moveLocalPosTo(o, {100, 0, 0}, 1.f);
    SceneObjectAction::scaleTo(o, {2, 2, 2}, 1.f);
    SceneObjectAction::fadeTo(o, 0.f, 1.f);
    EXPECT_EQ(host.tweens().tweensOf(o).size(), 3u);
    host.step(0.5f);

    // The tag must be spelled exactly like this to match the tween made by scaleTo. Completion
    // takes the scale straight to 2 although only half of its second has passed; the move and the
    // fade keep running.
    SceneObjectAction::stopActionByTag(o, "scalse", true);
    EXPECT_EQ(o->localScale(), (Vector3{2, 2, 2}));
    EXPECT_EQ(host.tweens().tweensOf(o).size(), 2u);
    SceneObjectAction::stopAllActions(o, false);
    EXPECT_EQ(host.tweens().tweensOf(o).size(), 0u);
    float x = o->localPosition().x;
    host.step(0.5f);
    // Exact equality holds because no tween is left to write the position; stopping without
    // completion neither finishes the move nor undoes it.
    EXPECT_EQ(o->localPosition().x, x);
}

TEST(SceneObjectActionTest, DelayedActionIgnoresTheTimeScale) {
    Host host;
    SceneObject* o = host.createObject("o");
    bool ran = false;
    host.time().setTimeScale(0.f); // paused game
    SceneObjectAction::runDelayAction(o, 0.3f, [&] { ran = true; });
    // 0.3 s is 18 frames, right on the edge where rounding could decide. The test looks after 17
    // frames (0.283 s) and again after 19 (0.317 s).
    for (int i = 0; i < 17; ++i) host.step(kFrame);
    EXPECT_FALSE(ran);
    for (int i = 0; i < 2; ++i) host.step(kFrame);
    EXPECT_TRUE(ran);
    // Stopped with completion, a pending delayed action runs at once.
    bool second = false;
    SceneObjectAction::runDelayAction(o, 5.f, [&] { second = true; });
    SceneObjectAction::stopAllActions(o, true);
    EXPECT_TRUE(second);
}

} // namespace
