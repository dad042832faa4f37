/*
 * Runs the small presentation helpers on a headless host, stepping frames for the timers and
 * reading object lifetimes, source state and singleton state instead of hearing or seeing results.
 * Weak references tell when an object is gone, since a raw pointer could not be asked after the
 * host destroys it.
 */
#include "TestWorld.h"

#include "core/Debuger.h"
#include "host/SoundSource.h"
#include "presentation/AniSoundHandle.h"
#include "presentation/AnimeEventObj.h"
#include "presentation/AutoDestroy.h"

using namespace QuillFrameWork;
using QuillHost::SceneObject;

namespace {

class HelpersTest : public QuillTest::TestWorld {};

TEST_F(HelpersTest, AutoDestroyCountsFromStartAndByTimeCountsFromNow) {
    SceneObject* spark = host().createObject("spark");
    spark->addComponent<AutoDestroy>()->exitTime = 0.5f;
    auto weak = spark->weak();
    runFor(0.45f);
    EXPECT_FALSE(weak.expired());
    runFor(0.1f);
    EXPECT_TRUE(weak.expired());

    SceneObject* smoke = host().createObject("smoke");
    auto* timer = smoke->addComponent<AutoDestroy>();
    // One frame passes first, so that the call below comes when the timer is already running and
    // not at its start.
    step();
    timer->AutoDestroyByTime(2.f); // replaces the default 10 s
    auto smokeRef = smoke->weak();
    runFor(1.95f);
    EXPECT_FALSE(smokeRef.expired());
    // 117 frames and then 6 make 2.05 s, just past the 2 s asked for.
    runFor(0.1f);
    EXPECT_TRUE(smokeRef.expired());
}

TEST_F(HelpersTest, AnimationEventsPlayByKindOrNameOnTheirObject) {
    QuillTest::TestResourceRoot::instance().addAudio("Audio/Sound/new_sounds/action_hurt");
    SceneObject* body = host().createObject("body");
    auto* handle = body->addComponent<AniSoundHandle>();
    handle->PlaySound("B_Hurt");
    auto* source = body->getComponent<QuillHost::SoundSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip(), "Audio/Sound/new_sounds/action_hurt");
    EXPECT_FALSE(source->loop());

    LogCapture log;
    handle->PlaySound("B_Nothing");
    EXPECT_TRUE(log.contains(LogLevel::Error, "B_Nothing"));

    auto* events = body->addComponent<AnimeEventObj>();
    std::string heard;
    // The listener writes to a local by reference, so events may be raised only inside this test
    // body.
    events->onAnimeEventAction.add(this, [&](const std::string& name) { heard = name; });
    events->animeEventAction("hit");
    EXPECT_EQ(heard, "hit");
    events->playMusic(EnumMusicType::Think);
    EXPECT_EQ(AudioManager::Instance().BGName, EnumMusicType::Think);
}

} // namespace
