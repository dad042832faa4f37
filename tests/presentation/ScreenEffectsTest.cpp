/*
 * Checks the screen effects by reading the numbers they write into one shared post-process
 * profile, with no picture drawn. The lasting effects take their targets from messages and
 * approach them in fixed steps, while the one-shot effects live in a global list and advance by
 * elapsed time. The film effect is driven frame by frame through its own render call. The camera
 * punch and the colour and angle helpers are plain functions and need no profile.
 */
#include "TestWorld.h"

#include "core/Debuger.h"
#include "core/MessageCenter.h"
#include "core/MessageType.h"
#include "host/Canvas.h"
#include "host/Image.h"
#include "host/PostProcessVolume.h"
#include "host/RectTransform.h"
#include "presentation/CameraRenderTest.h"
#include "presentation/FollowCamera.h"
#include "presentation/OverlayPostObject.h"
#include "presentation/PostProcessManager.h"
#include "presentation/PostProcessScreenEffects.h"
#include "presentation/PostProcessingManager.h"
#include "presentation/TransTools.h"

#include <set>

using namespace QuillFrameWork;
using QuillHost::PostProcessProfile;
using QuillHost::PostProcessVolume;
using QuillHost::SceneObject;
using QuillHost::Vector2;

namespace {

class ScreenEffectsTest : public QuillTest::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        // The heartbeat file must exist under the resource root for the low-heart test to get its
        // sound played.
        QuillTest::TestResourceRoot::instance().addAudio("Audio/Sound/new_sounds/heart_beating");
        volumeObject = host().instantiate("Prefabs/PostProcess/PostProcess");
        ASSERT_NE(volumeObject, nullptr) << host().templates().lastError();
        volume = volumeObject->getComponent<PostProcessVolume>();
        manager = volumeObject->getComponent<PostProcessManager>();
        ASSERT_TRUE(volume && manager);
    }
    // The list of one-shot effects belongs to this singleton, so it is dropped as well or an
    // effect left by one test would run on in the next. The base class calls this both before and
    // after each test.
    void resetSingletons() override {
        TestWorld::resetSingletons();
        PostProcessingManager::destroyInstance();
    }
    // Fixed steps of the heart-driven effects, the pointer off the canvas.
    void fixedSteps(int n) {
        // Calls the manager directly and not through host frames, so the number of steps is exact.
        for (int i = 0; i < n; ++i) manager->fixedStep(volume->profile, std::nullopt, {1280.f, 720.f});
    }
    // Counts over the whole test, as the requests are never cleared; a second start of the loop
    // would therefore show as 2.
    int heartbeatPlays() const {
        int n = 0;
        for (auto& r : backend.audioRequests())
            if (r.action == QuillHost::AudioAction::Play && r.file.find("heart_beating") != std::string::npos) ++n;
        return n;
    }

    SceneObject* volumeObject = nullptr;
    PostProcessVolume* volume = nullptr;
    PostProcessManager* manager = nullptr;
};

TEST_F(ScreenEffectsTest, TheShownHeartStepsTowardsTheNewValue) {
    struct Case {
        int from, to;
        std::vector<int> shownEveryTenSteps; // hpValue after each further 10 steps
    } cases[] = {
        {4, 1, {4, 4, 3, 2, 1, 1}},
        {9, 5, {9, 9, 6, 5, 5}}, // the first move jumps to 7, then one down
        {2, 5, {2, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        manager->hpValue = c.from;
        manager->hpValue_new = c.to;
        // What the previous case left in the step counter would move the moments at which the
        // heart changes.
        manager->ddd = 0;
        std::vector<int> seen;
        for (size_t k = 0; k < c.shownEveryTenSteps.size(); ++k) {
            // The value is read before the steps, so entry k is the heart after 10 * k steps. For
            // 4 to 1 it is still 4 after 10 steps, 3 after 20 and 1 after 40.
            seen.push_back(manager->hpValue);
            fixedSteps(10);
        }
        EXPECT_EQ(seen, c.shownEveryTenSteps) << c.from << " -> " << c.to;
    }
}

TEST_F(ScreenEffectsTest, ALowHeartReddensDistortsAndBeatsAndAFullOneStopsIt) {
    Message m(MessageType::PostProcessEvent, Value());
    m.Add("PostProcessType", int(PostProcessType::HP));
    m.Add("Value", 2);
    m.Send();
    // Only the target has changed so far; the shown heart follows in the fixed steps.
    EXPECT_EQ(manager->hpValue_new, 2);
    fixedSteps(40);
    EXPECT_EQ(manager->hpValue, 2);
    // A reference to the live profile, so the checks after later steps read the new values.
    const PostProcessProfile& p = volume->profile;
    EXPECT_GE(p.lensDistortion.intensity, 10.f);
    EXPECT_FLOAT_EQ(p.colorGrading.mixerRed.z, 50.f);
    EXPECT_FLOAT_EQ(p.colorGrading.mixerBlue.x, 0.f) << "red fed into blue reads magenta, not red";
    EXPECT_TRUE(manager->isPlayingDangerSound);
    EXPECT_EQ(heartbeatPlays(), 1);
    fixedSteps(5);
    EXPECT_EQ(heartbeatPlays(), 1) << "the loop is started once";

    TransTools::Instance().ChangePostProcess(PostProcessType::HP, 5);
    // The table in the test above needs 40 steps from 2 to 5, so 50 are enough.
    fixedSteps(50);
    EXPECT_EQ(manager->hpValue, 5);
    EXPECT_FALSE(manager->isPlayingDangerSound);
    // Even a full heart keeps some of the mix: 20 where a heart of 2 gives 50.
    EXPECT_FLOAT_EQ(p.colorGrading.mixerRed.z, 20.f);
    EXPECT_GE(p.lensDistortion.intensity, 4.f);
}

TEST_F(ScreenEffectsTest, OtherEventsSetTheFilterAndTemperatureAndBadOnesAreLogged) {
    TransTools::Instance().ChangePostProcess(PostProcessType::GhostTalk, 1);
    TransTools::Instance().ChangePostProcess(PostProcessType::Color_Temper, 3);
    // Starts from a known value, so that two steps give 2 on the way to the 3 asked for: the
    // temperature is approached, not set.
    volume->profile.colorGrading.temperature = 0.f;
    fixedSteps(2);
    EXPECT_TRUE(volume->profile.colorGrading.colorFilterOn);
    EXPECT_FLOAT_EQ(volume->profile.colorGrading.temperature, 2.f);
    LogCapture log;
    Message bad(MessageType::PostProcessEvent, Value());
    // 9 is no known kind, so the event ends in a log line.
    bad.Add("PostProcessType", 9);
    bad.Add("Value", 1);
    bad.Send();
    EXPECT_TRUE(log.contains("该后处理类型不存在：PostProcessType："));
}

TEST_F(ScreenEffectsTest, TheBloomBreathesBetweenItsBoundsAndTheCentreFollowsThePointer) {
    // Each starts at the far end, so that the first value read replaces it; this needs bloomMin
    // below 1 and bloomMax above 0.
    float low = 1.f, high = 0.f;
    for (int i = 0; i < 600; ++i) {
        fixedSteps(1);
        low = std::min(low, volume->profile.bloom.intensity);
        high = std::max(high, volume->profile.bloom.intensity);
    }
    EXPECT_NEAR(low, manager->bloomMin, 0.01f);
    EXPECT_NEAR(high, manager->bloomMax, 0.01f);
    // The pointer is at the right end of x and at y 0, which gives the two ends of the centre's
    // range, 0.3 and -0.3.
    manager->fixedStep(volume->profile, Vector2{1280.f, 0.f}, {1280.f, 720.f});
    EXPECT_FLOAT_EQ(volume->profile.lensDistortion.centerX, 0.3f);
    EXPECT_FLOAT_EQ(volume->profile.lensDistortion.centerY, -0.3f);
    manager->fixedStep(volume->profile, std::nullopt, {1280.f, 720.f});
    EXPECT_FLOAT_EQ(volume->profile.lensDistortion.centerX, 0.3f) << "off the canvas it stays";
}

TEST_F(ScreenEffectsTest, OneShotEffectsRunByRowAndEndOrWait) {
    PostProcessScreenEffects effects;
    effects.setVolume(volumeObject);
    effects.start();
    // A reference to the singleton's own list, so it shows each later addition and removal.
    auto& list = PostProcessingManager::Instance().postObjectList;
    effects.addPostObject(1); // a transition of 1.5 s
    effects.addPostObject(1); // running: only reset
    effects.addPostObject(42); // no such row
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(volume->profile.transition.active);
    EXPECT_EQ(volume->profile.transition.gradientTexture, "fade");
    EXPECT_FLOAT_EQ(volume->profile.transition.duration, 1.5f);
    // 80 frames are 1.33 s, still inside the 1.5 s; progress holds seconds, not a share of the
    // duration.
    for (int i = 0; i < 80; ++i) effects.update(1.f / 60.f);
    EXPECT_NEAR(volume->profile.transition.progress, 80.f / 60.f, 1e-3f);
    // 100 frames in all make 1.67 s, past the end, and a finished transition leaves the list.
    for (int i = 0; i < 20; ++i) effects.update(1.f / 60.f);
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(volume->profile.transition.active);

    effects.addPostObject(3); // the hurt overlay, 0.5 s
    // Half of the 0.5 s has gone, so half of the intensity is left; the next update passes the end
    // and must stop at 0, not go below.
    effects.update(0.25f);
    EXPECT_NEAR(volume->profile.overlay.intensity, 0.5f, 1e-3f);
    effects.update(0.3f);
    EXPECT_FLOAT_EQ(volume->profile.overlay.intensity, 0.f);
    ASSERT_EQ(list.size(), 1u) << "an overlay waits";
    // The waiting overlay is used again and goes back to full strength at once, before any update.
    effects.addPostObject(3);
    EXPECT_FLOAT_EQ(volume->profile.overlay.intensity, 1.f);
    EXPECT_EQ(static_cast<OverlayPostObject*>(list[0].get())->_state, OverlayState::Stay);

    effects.stop();
    EXPECT_TRUE(list.empty());
    EXPECT_FALSE(volume->profile.overlay.active);
}

TEST_F(ScreenEffectsTest, DustAndScratchesComeInBurstsAndTheGrainEveryEighthFrame) {
    auto* film = volumeObject->find("Film")->getComponent<CameraRenderTest>();
    ASSERT_NE(film, nullptr);
    ASSERT_EQ(film->dustObjectList.size(), 3u);
    ASSERT_EQ(film->scratchObjectList.size(), 2u);
    std::set<float> grains;
    std::vector<int> burstGaps;
    int sinceBurst = 0;
    auto shown = [&] {
        int n = 0;
        for (auto& d : film->dustObjectList) n += d._state == DustState::Show;
        return n;
    };
    for (int f = 0; f < 2000; ++f) {
        int before = shown();
        film->renderFrame(volume, {1280.f, 720.f});
        grains.insert(volume->profile.filmGrain.random);
        ++sinceBurst;
        // A burst is counted only when dust appears on a frame that began with none.
        if (before == 0 && shown() > 0) {
            EXPECT_GE(shown(), 2);
            EXPECT_LE(shown(), 3);
            // The first burst is measured from the start of the test and not from another burst,
            // so it is left out. If it comes at f = 70, sinceBurst is 71, which equals f + 1;
            // after a reset the two can no longer be equal.
            if (sinceBurst != f + 1) burstGaps.push_back(sinceBurst);
            sinceBurst = 0;
        }
    }
    // With at most 79 frames between bursts, 2000 frames hold about 25 of them.
    EXPECT_GT(burstGaps.size(), 20u);
    for (int gap : burstGaps) {
        EXPECT_GE(gap, 60);
        EXPECT_LE(gap, 79);
    }
    // A value kept for 8 frames gives 250 different ones; the margin allows for equal draws and a
    // cut-off last group.
    EXPECT_NEAR(double(grains.size()), 2000.0 / 8.0, 3.0);
    EXPECT_GE(film->scratchCount, 1);
    EXPECT_LE(film->scratchCount, 2);
    EXPECT_TRUE(volume->profile.filmGrain.active);
    EXPECT_FLOAT_EQ(volume->profile.filmGrain.intensity, 0.2f);
}

TEST_F(ScreenEffectsTest, CameraPunchAndColoursFromText) {
    // The punch rises to 5 * 1.2 = 6 in two sizes, then eases back, and the last size must be
    // exactly the base or the camera would stay zoomed.
    std::vector<float> sizes = FollowCamera::punchSizes(5.f, 5.f, 1.2f);
    ASSERT_EQ(sizes.size(), 35u);
    EXPECT_FLOAT_EQ(sizes[0], 5.5f);
    EXPECT_FLOAT_EQ(sizes[1], 6.f);
    EXPECT_FLOAT_EQ(sizes[2], 5.75f);
    EXPECT_FLOAT_EQ(sizes.back(), 5.f);
    // 0.6 of 5 is 3, the floor that a much smaller size is held to.
    EXPECT_FLOAT_EQ(FollowCamera::punchSizes(5.f, 1.f, 1.f)[1], 3.f) << "never below 0.6 of the base";

    QuillHost::Color c = TransTools::HexToColor("ff8000");
    // ff is 255 / 255 = 1 and 80 is 128 / 255 = 0.502; six digits carry no alpha, so it is taken
    // as 1.
    EXPECT_FLOAT_EQ(c.r, 1.f);
    EXPECT_NEAR(c.g, 0.502f, 0.01f);
    EXPECT_FLOAT_EQ(c.a, 1.f);
    QuillHost::Color bad = TransTools::HexToColor("not a colour");
    // Text that is no colour gives a clear black, and the alpha of 0 tells it from a real black.
    EXPECT_FLOAT_EQ(bad.a, 0.f);
    EXPECT_FLOAT_EQ(bad.r, 0.f);
    EXPECT_NEAR(TransTools::signedAngle({1.f, 0.f}, {0.f, 1.f}), 90.f, 1e-4f);
    // Opposite directions give plus 180, not minus 180.
    EXPECT_NEAR(TransTools::signedAngle({1.f, 0.f}, {-1.f, 0.f}), 180.f, 1e-4f);
}

} // namespace
