// Clips with pictures: key frames, repeats, includes, and the pictures a
// video player puts on its screen.
#include "HostFixture.h"
#include "host/AssetLibrary.h"
#include "host/ClipStage.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/RectTransform.h"
#include "host/SceneObject.h"
#include "host/VideoPlayer.h"
#include "host/null/NullBackend.h"

#include <gtest/gtest.h>

using namespace QuillHost;

namespace {

// Turns clip JSON into layers with key frames, samples their poses at chosen times, then plays
// clips through a VideoPlayer and looks at the objects it makes. The script tests need no host:
// they parse text through an AssetLibrary and ask the script directly. The stage tests build a
// Screen, whose players share one target layer, and step its host, since a player needs frames to
// prepare before it has a stage. Tests that use the clips under Video/Clips put FixtureResources
// in place first, because those are looked up under the resource root.
std::shared_ptr<const VideoClip> parse(AssetLibrary& assets, const std::string& json, std::string* error = nullptr) {
    std::string e;
    auto clip = assets.videoFromText("Video/test", json, &e);
    if (error) *error = e;
    return clip;
}

// Shared by the next two tests. Each key of "shade" sets a different property, so position,
// rotation and alpha each run on their own times. "drop" is repeated three times, which makes four
// layers in all.
const char* kSwing = R"({
  "length": 4, "loop": true,
  "layers": [
    {"name": "shade", "sprite": "paper:kraft", "position": [0, 0], "alpha": 0.5,
     "keys": [{"t": 1, "position": [100, 0], "ease": "Linear"},
              {"t": 2, "rotation": 90, "ease": "Linear"},
              {"t": 3, "alpha": 1, "hold": true}]},
    {"name": "drop", "sprite": "paper:tape", "position": [10, 700],
     "repeat": {"count": 3, "step": [50, 0], "delay": 1},
     "keys": [{"t": 2, "position": [10, 500], "ease": "Linear"}]}
  ]
})";

TEST(ClipScriptTest, PropertiesMoveThroughTheKeysThatSetThem) {
    AssetLibrary assets;
    auto clip = parse(assets, kSwing);
    ASSERT_TRUE(clip && clip->script);
    const ClipScript& s = *clip->script;
    const ClipLayer& shade = s.layers[0];
    struct Case {
        float t;
        float x, rotation, alpha;
    };
    // Rotation has its only key at 2 s, so the key at 1 s does not interrupt it: at 0.5 s it is 90
    // * 0.5 / 2 = 22.5. Position reaches its key at 1 s, so by then it is already halfway, at 50.
    // Alpha does not blend towards its hold key and is still 0.5 at 2.99 s.
    const Case cases[] = {
        {0.f, 0.f, 0.f, 0.5f},   // the layer's own values
        {0.5f, 50.f, 22.5f, 0.5f}, // towards the first key from the rest
        {1.f, 100.f, 45.f, 0.5f}, // rotation runs from its rest to its own key
        {2.5f, 100.f, 90.f, 0.5f}, // after its last key a property keeps it
        {2.99f, 100.f, 90.f, 0.5f}, // a hold key jumps at its time
        {3.f, 100.f, 90.f, 1.f},
    };
    for (const Case& c : cases) {
        ClipPose p = s.poseAt(shade, c.t);
        EXPECT_NEAR(p.position.x, c.x, 1e-3f) << "t " << c.t;
        EXPECT_NEAR(p.rotation, c.rotation, 1e-3f) << "t " << c.t;
        EXPECT_NEAR(p.alpha, c.alpha, 1e-3f) << "t " << c.t;
    }
}

TEST(ClipScriptTest, RepeatedLayersAreShiftedInPlaceAndTimeAndWrapInALoop) {
    AssetLibrary assets;
    auto clip = parse(assets, kSwing);
    ASSERT_TRUE(clip && clip->script);
    const ClipScript& s = *clip->script;
    ASSERT_EQ(s.layers.size(), 4u);
    // Index 0 is "shade" and index 1 the first drop, so the number in the name counts the copies
    // after the first.
    EXPECT_EQ(s.layers[2].name, "drop#1");
    // The first drop has no delay: halfway to its key at 2 s it is midway between 700 and 500.
    EXPECT_EQ(s.poseAt(s.layers[1], 1.f).position.y, 600.f);
    // The third drop starts two seconds late: at 1 s it is at 3 s of its own
    // four-second loop, past its key.
    ClipPose third = s.poseAt(s.layers[3], 1.f);
    // Two steps of 50 from the layer's own x of 10.
    EXPECT_FLOAT_EQ(third.position.x, 110.f);
    EXPECT_FLOAT_EQ(third.position.y, 500.f);
    // Its delay is just over here, so its own time is 0 and it is back at its rest height.
    EXPECT_FLOAT_EQ(s.poseAt(s.layers[3], 2.f).position.y, 700.f);
}

TEST(ClipScriptTest, MistakesNameTheFileAndThePlace) {
    struct Case {
        const char* json;
        const char* says;
    };
    // Each entry holds one mistake and a piece of the message it must give. The last two depend on
    // the fixture folder: "Nowhere" must not exist there, and "Set" must have no layer called
    // "sofa".
    const Case cases[] = {
        {R"({"length": 1, "layers": [{"name": "a", "wobble": 2}]})", "layers[0].wobble: unknown field"},
        {R"({"length": 1, "layers": [{"name": "a", "keys": [{"t": 2}, {"t": 1}]}]})", "must not go backwards"},
        {R"({"length": 1, "layers": [{"name": "a", "parent": "b"}]})", "no earlier layer named \"b\""},
        {R"({"length": 1, "layers": [{"name": "a"}, {"name": "a"}]})", "declared twice"},
        {R"({"length": 1, "layers": [{"name": "a", "keys": [{"t": 0, "ease": "Wobbly"}]}]})", "unknown ease"},
        {R"({"length": 1, "layers": [{"name": "a", "repeat": {"count": 0}}]})", "repeats 1 to"},
        {R"({"length": 1, "include": "Video/Clips/Nowhere"})", "no clip with pictures"},
        {R"({"length": 1, "include": "Video/Clips/Set", "keys": {"sofa": []}})", "no layer named \"sofa\""},
    };
    FixtureResources fixtures;
    for (const Case& c : cases) {
        // A new library for each case, so nothing kept from one failed parse can affect the next.
        AssetLibrary assets;
        std::string error;
        EXPECT_FALSE(parse(assets, c.json, &error)) << c.json;
        // This is the name parse gives its text, so the message has to point at the including clip
        // even when the trouble lies in what it includes.
        EXPECT_NE(error.find("Video/test"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(ClipScriptTest, AnIncludedSetGetsNewKeysAndACycleIsRefused) {
    FixtureResources fixtures;
    AssetLibrary assets;
    // The included layers come first, "room" at 0 and "lamp" at 1, and the clip's own "cat"
    // follows at 2. Its parent may therefore be a layer that only the include declares.
    auto clip = parse(assets, R"({"length": 3, "include": "Video/Clips/Set",
        "keys": {"room": [{"t": 3, "position": [0, 0], "ease": "Linear"}]},
        "layers": [{"name": "cat", "parent": "lamp", "sprite": "cut:figure:cat"}]})");
    ASSERT_TRUE(clip && clip->script);
    const ClipScript& s = *clip->script;
    EXPECT_EQ(s.layers.size(), 3u);
    // The JSON above sets no background, so this colour has to come from the included set.
    EXPECT_EQ(s.background, (Color{0x23 / 255.f, 0x20 / 255.f, 0x1C / 255.f, 1.f}));
    // Halfway to the new key, which ends at 0, so 320 is half of a resting x of 640.
    EXPECT_FLOAT_EQ(s.poseAt(s.layers[0], 1.5f).position.x, 320.f);
    EXPECT_EQ(s.layers[2].parent, 1);
    // The cat is listed first although its layer is last, and "room" adds no name of its own.
    EXPECT_EQ(s.spriteNames(), (std::vector<std::string>{"cut:figure:cat", "paper:kraft:lamp"}));
    EXPECT_FALSE(assets.video("Video/Clips/SelfA"));
}

// A screen on a host whose backend draws.
struct Screen {
    // Must stay above host: members are built in the order they are declared, and the host is
    // given this backend's address. On the way out the host goes first, while the backend still
    // exists.
    NullBackend backend{{1280.f, 720.f}};
    Host host{&backend};
    SceneObject* layer = nullptr;
    Screen() {
        backend.setDrawsPictures(true);
        layer = host.createObject("layer");
        layer->addRectTransform().setSize({640.f, 360.f});
    }
    // Every player gets an object of its own but draws on the same layer. Playing is left to the
    // test, because the order of play calls decides which picture is seen.
    VideoPlayer* player(const std::string& name, std::shared_ptr<const VideoClip> clip) {
        auto* p = host.createObject(name)->addComponent<VideoPlayer>();
        p->setTarget(layer);
        p->setClip(*clip);
        return p;
    }
};

TEST(ClipStageTest, APlayingClipPosesItsLayersOnTheTargetScaledToFit) {
    FixtureResources fixtures;
    Screen screen;
    auto clip = screen.host.assets().videoFromText("Video/t", R"({"length": 2, "include": "Video/Clips/Set",
        "keys": {"lamp": [{"t": 1, "position": [300, 50], "alpha": 0, "ease": "Linear"}]}})", nullptr);
    ASSERT_TRUE(clip);
    VideoPlayer* p = screen.player("p1", clip);
    p->play();
    EXPECT_EQ(p->stage(), nullptr); // nothing to show before it plays
    screen.host.step(0.25f);
    screen.host.step(0.25f); // prepared, playing
    ASSERT_NE(p->stage(), nullptr);
    EXPECT_EQ(p->stage()->root()->parent(), screen.layer);
    EXPECT_FLOAT_EQ(p->stage()->root()->localScale().x, 0.5f); // 1280 wide into 640
    screen.host.step(0.25f);
    screen.host.step(0.25f);
    SceneObject* lamp = p->stage()->layerObject("lamp");
    ASSERT_NE(lamp, nullptr);
    // The last two steps bring the clip to 0.5 s, halfway to the key at 1 s: x is midway between
    // 100 and 300, and alpha midway between 1 and 0.
    EXPECT_NEAR(lamp->rectTransform()->anchoredPosition().x, 200.f, 1e-3f);
    EXPECT_NEAR(lamp->getComponent<FadeGroup>()->alpha, 0.5f, 1e-3f);
    EXPECT_EQ(lamp->getComponent<Image>()->sprite(), "paper:kraft:lamp");
    EXPECT_EQ(lamp->parent()->name(), "room");
}

TEST(ClipStageTest, TheNewestPlayerOnASharedScreenIsShown) {
    FixtureResources fixtures;
    Screen screen;
    auto clip = screen.host.assets().video("Video/Clips/Set");
    ASSERT_TRUE(clip);
    VideoPlayer* a = screen.player("a", clip);
    VideoPlayer* b = screen.player("b", clip);
    a->play();
    // Gives the player enough frames to prepare and build its stage before the other one starts.
    NullBackend::run(screen.host, 3);
    b->play();
    NullBackend::run(screen.host, 3);
    ASSERT_TRUE(a->stage() && b->stage());
    EXPECT_FALSE(a->stage()->visible());
    EXPECT_TRUE(b->stage()->visible());
    b->stop(); // a stopped player leaves its picture
    NullBackend::run(screen.host, 1);
    EXPECT_TRUE(b->stage()->visible());
    // Playing the older one again brings it back on top, so what counts is the latest play call
    // and not the order of creation.
    a->play();
    NullBackend::run(screen.host, 1);
    EXPECT_TRUE(a->stage()->visible());
    EXPECT_FALSE(b->stage()->visible());
}

TEST(ClipStageTest, WithoutDrawingOnlyTimeAndEventsRun) {
    FixtureResources fixtures;
    Screen screen;
    screen.backend.setDrawsPictures(false);
    VideoPlayer* p = screen.player("p", screen.host.assets().video("Video/Clips/Set"));
    int ends = 0;
    p->loopPointReached.add(&ends, [&](VideoPlayer*) { ++ends; });
    p->play();
    NullBackend::run(screen.host, 200);
    // The 200 frames must take the clip past its end once, but not twice.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(p->stage(), nullptr);
    // No picture objects are made at all, rather than made and hidden.
    EXPECT_EQ(screen.layer->childCount(), 0);
}

} // namespace
