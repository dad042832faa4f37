#include "app/DemoDesk.h"
#include "app/GameSetup.h"
#include "host/AppServices.h"
#include "host/Canvas.h"
#include "host/FadeGroup.h"
#include "host/Host.h"
#include "host/Image.h"
#include "host/Input.h"
#include "host/PostProcessVolume.h"
#include "host/Resources.h"
#include "host/SceneObject.h"
#include "host/ScrollView.h"
#include "host/Text.h"
#include "host/sdl/SdlBackend.h"
#include "core/Debuger.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <memory>

using namespace QuillHost;

namespace {

// A backend on SDL's off-screen video driver (set by the test environment):
// real drawing, no display. Every test runs on both ways of drawing: SDL's
// software renderer, and OpenGL 3.3 core where the machine offers it (Mesa
// gives it to the off-screen driver through EGL; skipped where it does not).
class SdlBackendTest : public ::testing::TestWithParam<bool> {
protected:
    explicit SdlBackendTest(int width = 640, int height = 360) : width_(width), height_(height) {}
    bool openGl() const { return GetParam(); }
    void SetUp() override {
        Resources::instance().setRoot(QUILL_SOURCE_RESOURCES);
        SdlBackendOptions o;
        o.hidden = true;
        o.software = !openGl();
        o.openGl = openGl();
        o.gamepads = false;
        o.spriteBudgetMs = 1e9;
        o.windowWidth = width_;
        o.windowHeight = height_;
        std::string error;
        backend_ = SdlBackend::create(o, error);
        ASSERT_TRUE(backend_) << error;
        if (openGl() && backend_->rendererName().rfind("OpenGL 3.3 core", 0) != 0)
            GTEST_SKIP() << "no OpenGL 3.3 core context here (" << backend_->rendererName() << ")";
        host_ = std::make_unique<Host>(backend_.get());
    }
    void TearDown() override {
        host_.reset();
        backend_.reset();
    }

    SceneObject* canvas() {
        SceneObject* c = host_->createObject("canvas");
        c->addComponent<Canvas>();
        return c;
    }
    // A rectangle in canvas units from the lower-left corner.
    Image* box(SceneObject* parent, Vector2 at, Vector2 size, Color colour) {
        SceneObject* o = host_->createObject("box", parent);
        auto* img = o->addComponent<Image>();
        img->setColor(colour);
        RectTransform& r = o->addRectTransform();
        r.setAnchors({0.f, 0.f}, {0.f, 0.f});
        r.setPivot({0.f, 0.f});
        r.setSizeDelta(size);
        r.setAnchoredPosition(at);
        return img;
    }

    struct Shot {
        int w = 0, h = 0;
        std::vector<Uint8> px;
        SDL_Color at(int x, int y) const {
            const Uint8* p = &px[(size_t(y) * size_t(w) + size_t(x)) * 4];
            return {p[0], p[1], p[2], p[3]};
        }
    };
    // Draws one frame and reads it back as the player sees it (top-left origin).
    Shot frame() {
        std::string path = (std::filesystem::temp_directory_path() / ("quill-backend-test-" + std::to_string(::getpid()) + ".png")).string();
        backend_->requestScreenshot(path);
        host_->step(1.f / 60.f);
        Shot s;
        SDL_Surface* raw = IMG_Load(path.c_str());
        std::remove(path.c_str());
        if (!raw) {
            ADD_FAILURE() << "no screenshot: " << IMG_GetError();
            return s;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(raw);
        s.w = rgba->w;
        s.h = rgba->h;
        s.px.resize(size_t(s.w) * size_t(s.h) * 4);
        for (int y = 0; y < s.h; ++y)
            std::memcpy(&s.px[size_t(y) * size_t(s.w) * 4], static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch, size_t(s.w) * 4);
        SDL_FreeSurface(rgba);
        return s;
    }

    int width_, height_;
    std::unique_ptr<SdlBackend> backend_;
    std::unique_ptr<Host> host_;
};

class SdlBackendFullSizeTest : public SdlBackendTest {
protected:
    SdlBackendFullSizeTest() : SdlBackendTest(1280, 720) {}
};

bool near(SDL_Color c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

} // namespace

TEST_P(SdlBackendTest, TheGameSeesTheLogicalCanvasWithYUp) {
    EXPECT_EQ(host_->screenSize(), (Vector2{1280.f, 720.f}));
    // A 640 x 360 window shows the canvas at half size.
    Vector2 topLeft = backend_->windowToCanvas(0.f, 0.f);
    Vector2 bottomRight = backend_->windowToCanvas(640.f, 360.f);
    EXPECT_FLOAT_EQ(topLeft.x, 0.f);
    EXPECT_FLOAT_EQ(topLeft.y, 720.f);
    EXPECT_FLOAT_EQ(bottomRight.x, 1280.f);
    EXPECT_FLOAT_EQ(bottomRight.y, 0.f);
}

TEST_P(SdlBackendTest, ImagesLandWhereTheirRectanglesAre) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {400.f, 200.f}, Color(1.f, 0.f, 0.f));      // lower left
    box(c, {880.f, 520.f}, {400.f, 200.f}, Color(0.f, 0.f, 1.f));  // upper right
    Shot s = frame();
    ASSERT_EQ(s.w, 640);
    EXPECT_TRUE(near(s.at(50, 330), 255, 0, 0)) << "red at the bottom left";
    EXPECT_TRUE(near(s.at(600, 20), 0, 0, 255)) << "blue at the top right";
    SDL_Color middle = s.at(320, 180);
    EXPECT_FALSE(near(middle, 255, 0, 0) || near(middle, 0, 0, 255));
}

TEST_P(SdlBackendTest, FadeGroupsAndTheLaterSiblingDecideWhatShows) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {640.f, 720.f}, Color(0.f, 1.f, 0.f));
    box(c, {0.f, 0.f}, {640.f, 720.f}, Color(1.f, 1.f, 1.f)); // on top
    SceneObject* hidden = host_->createObject("hidden", c);
    hidden->addComponent<FadeGroup>()->setAlpha(0.f);
    box(hidden, {640.f, 0.f}, {640.f, 720.f}, Color(1.f, 0.f, 1.f));
    Shot s = frame();
    EXPECT_TRUE(near(s.at(100, 180), 255, 255, 255));
    EXPECT_FALSE(near(s.at(500, 180), 255, 0, 255));
}

TEST_P(SdlBackendTest, AMissingPictureShowsAPlaceholderAndLogsOnce) {
    QuillFrameWork::LogCapture log;
    SceneObject* c = canvas();
    Image* img = box(c, {0.f, 0.f}, {1280.f, 720.f}, Color::white());
    // (A name of its own per renderer: each name is logged once a run.)
    const std::string name = std::string("Textures/no_such_picture_") + (openGl() ? "gl" : "sdl");
    img->setTexture(name);
    Shot s = frame();
    frame();
    EXPECT_EQ(log.count("picture \"" + name + "\" is missing"), 1);
    // Magenta and black squares: neither the background nor nothing.
    bool magenta = false;
    for (int y = 0; y < s.h; y += 7)
        for (int x = 0; x < s.w; x += 7) magenta = magenta || near(s.at(x, y), 200, 30, 160, 30);
    EXPECT_TRUE(magenta);
}

TEST_P(SdlBackendTest, TextIsDrawnInBothLanguages) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color::white());
    for (auto [y, words] : {std::pair{400.f, "第一夜"}, std::pair{100.f, "The First Night"}}) {
        SceneObject* o = host_->createObject("t", c);
        auto* t = o->addComponent<Text>();
        t->setText(words);
        t->setFontSize(80.f);
        t->setColor(Color::black());
        RectTransform& r = o->addRectTransform();
        r.setAnchors({0.f, 0.f}, {0.f, 0.f});
        r.setPivot({0.f, 0.f});
        r.setAnchoredPosition({0.f, y});
        r.setSizeDelta({1280.f, 200.f});
    }
    Shot s = frame();
    auto inkIn = [&](int y0, int y1) {
        int ink = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < s.w; ++x) ink += s.at(x, y).r < 100;
        return ink;
    };
    EXPECT_GT(inkIn(60, 120), 300) << "the Chinese line";
    EXPECT_GT(inkIn(210, 290), 300) << "the English line";
}

TEST_P(SdlBackendTest, TheVignetteDarkensTheCornersOnly) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color(0.8f, 0.8f, 0.8f));
    auto* v = c->addComponent<PostProcessVolume>();
    v->profile.vignette.active = true;
    v->profile.vignette.intensity = 0.5f;
    Shot s = frame();
    EXPECT_TRUE(near(s.at(320, 180), 204, 204, 204, 8));
    EXPECT_LT(s.at(2, 2).r, 120);
}

// A full-screen picture is drawn in tiles: one huge textured triangle pair
// once crashed the software renderer.
TEST_P(SdlBackendFullSizeTest, AFullScreenPictureDraws) {
    SceneObject* c = canvas();
    Image* desk = box(c, {0.f, 0.f}, {1280.f, 720.f}, Color::white());
    desk->setSprite("desk:wood:test");
    Shot s = frame();
    // (The off-screen display is a little smaller: the window is shrunk to fit.)
    ASSERT_GE(s.w, 900);
    SDL_Color middle = s.at(s.w / 2, s.h * 46 / 100);
    EXPECT_GT(middle.r, middle.b + 10) << "warm wood in the lamp light";
    EXPECT_GT(middle.r, 40);
}

TEST_P(SdlBackendTest, ADemoCardCanBeDraggedIntoAFreeRoom) {
    QuillApp::GameSetup::registerAll(*host_);
    host_->loadScene(QuillApp::DemoDesk::kSceneName);
    SceneObject* draught = host_->find("DemoDesk/table/draught");
    SceneObject* room = host_->find("DemoDesk/table/room3");
    ASSERT_TRUE(draught && room);
    Vector2 from = draught->position().xy(), to = room->position().xy();
    // Press on the card, carry it over the room in small steps, let go.
    std::vector<std::pair<Vector2, int>> moves; // position, button change (1 down, -1 up, 0 none)
    moves.push_back({from, 0});
    moves.push_back({from, 1});
    for (int i = 1; i <= 20; ++i) moves.push_back({Vector2::lerp(from, to, float(i) / 20.f), 0});
    moves.push_back({to, -1});
    size_t next = 0;
    backend_->onPoll = [&](Input& input) {
        if (next >= moves.size()) return;
        auto [p, button] = moves[next++];
        input.pushPointerPosition(p);
        if (button != 0) input.pushMouseButton(0, button > 0);
    };
    for (int i = 0; i < 60; ++i) host_->step(1.f / 60.f);
    EXPECT_LT(Vector2::distance(draught->position().xy(), to), 2.f);
    EXPECT_NEAR(draught->localScale().x, room->localScale().x, 0.01f);
    EXPECT_NEAR(draught->localEulerAngles().z, room->localEulerAngles().z, 0.01f) << "squared up in its place";
}

TEST_P(SdlBackendTest, WindowEventsReachTheHostAsFocusQuitAndCanvasPointer) {
    bool lastFocus = true;
    int focusChanges = 0;
    AppServices& app = AppServices::instance();
    app.setFocus(true);
    app.clearQuitRequest();
    app.onFocusChanged.add(this, [&](bool f) {
        lastFocus = f;
        ++focusChanges;
    });
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(backend_->window());
    SDL_PushEvent(&e);
    // The 640 x 360 window shows the canvas at half size: (100, 50) in the
    // window is (200, 620) on the canvas.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 50;
    SDL_PushEvent(&move);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 100;
    press.button.y = 50;
    SDL_PushEvent(&press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    SDL_PushEvent(&key);
    host_->step(1.f / 60.f);
    EXPECT_FALSE(host_->hasFocus());
    EXPECT_EQ(focusChanges, 1);
    EXPECT_FALSE(lastFocus);
    EXPECT_FLOAT_EQ(host_->input().mousePosition().x, 200.f);
    EXPECT_FLOAT_EQ(host_->input().mousePosition().y, 620.f);
    EXPECT_TRUE(host_->input().getMouseButtonDown(0));
    EXPECT_TRUE(host_->input().getButtonDown("Yes"));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    host_->step(1.f / 60.f);
    EXPECT_TRUE(host_->quitRequested());
    app.onFocusChanged.removeAll(this);
    app.clearQuitRequest();
    app.setFocus(true);
    // The screen the settings compare display modes with is the window's, not the canvas.
    EXPECT_EQ(app.screenWidth(), 640);
    EXPECT_EQ(app.screenHeight(), 360);
}

// A scroll view shows only what lies inside its rectangle (the clip counts
// from the top on SDL_Renderer and from the bottom on OpenGL).
TEST_P(SdlBackendTest, AScrollViewClipsItsContent) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color::white());
    SceneObject* view = host_->createObject("view", c);
    RectTransform& r = view->addRectTransform();
    r.setAnchors({0.f, 0.f}, {0.f, 0.f});
    r.setPivot({0.f, 0.f});
    r.setAnchoredPosition({200.f, 400.f});
    r.setSizeDelta({400.f, 200.f});
    view->addComponent<ScrollView>();
    box(view, {-200.f, -400.f}, {1280.f, 720.f}, Color(1.f, 0.f, 0.f)); // the whole canvas, clipped
    Shot s = frame();
    EXPECT_TRUE(near(s.at(200, 90), 255, 0, 0)) << "inside the view";
    EXPECT_TRUE(near(s.at(50, 90), 255, 255, 255)) << "left of it";
    EXPECT_TRUE(near(s.at(200, 175), 255, 255, 255)) << "below it";
    EXPECT_TRUE(near(s.at(200, 40), 255, 255, 255)) << "above it";
    EXPECT_TRUE(near(s.at(320, 90), 255, 255, 255)) << "right of it";
}

// Half-transparent layers blend the same way on both: straight alpha, the
// later sibling on top.
TEST_P(SdlBackendTest, HalfTransparentLayersBlendOverTheOnesBelow) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color(0.f, 0.f, 1.f));
    box(c, {0.f, 0.f}, {640.f, 720.f}, Color(1.f, 0.f, 0.f, 0.5f));
    Shot s = frame();
    EXPECT_TRUE(near(s.at(100, 180), 128, 0, 128, 6));
    EXPECT_TRUE(near(s.at(500, 180), 0, 0, 255, 6));
}

// An opaque rectangle over the whole screen hides what is under it (OpenGL
// leaves that out); anything that lets some of it through must not.
TEST_P(SdlBackendTest, OnlyAnOpaqueRectangleOverTheWholeScreenHidesWhatIsUnderIt) {
    struct Case {
        const char* what;
        float alpha;
        float turn;        // degrees about its lower left corner
        bool clipped;      // inside a scroll view
        bool underShows;   // the red box under it shows at (40, 40)
    } cases[] = {
        {"opaque, the whole screen", 1.f, 0.f, false, false},
        {"half transparent", 0.5f, 0.f, false, true},
        {"turned, a corner left out", 1.f, -20.f, false, true},
        {"inside a scroll view", 1.f, 0.f, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        SceneObject* c = canvas();
        box(c, {0.f, 0.f}, {200.f, 720.f}, Color(1.f, 0.f, 0.f));
        SceneObject* holder = c;
        if (k.clipped) {
            holder = box(c, {0.f, 0.f}, {1280.f, 620.f}, Color(1.f, 1.f, 1.f, 0.f))->gameObject();
            holder->addComponent<ScrollView>();
        }
        Image* cover = box(holder, {-200.f, -200.f}, {1680.f, 1120.f}, Color(0.f, 0.f, 1.f, k.alpha));
        if (k.turn != 0.f) {
            cover->gameObject()->rectTransform()->setAnchoredPosition({-50.f, -10.f});
            cover->gameObject()->rectTransform()->setSizeDelta({1380.f, 740.f});
            cover->gameObject()->setLocalEulerAngles({0.f, 0.f, k.turn});
        }
        box(c, {1000.f, 300.f}, {100.f, 100.f}, Color(0.f, 1.f, 0.f)); // over it
        Shot s = frame();
        EXPECT_EQ(s.at(20, 20).r > 60, k.underShows);
        EXPECT_TRUE(near(s.at(525, 170), 0, 255, 0));
        if (openGl() && !k.underShows) {
            EXPECT_LT(backend_->lastShadedPixels(), 0.05 * 640 * 360) << "only the green box is shaded";
        }
        c->setActive(false);
    }
}

// On OpenGL the whole table is one batch: rectangles, sprites and texts on
// the same atlas page are drawn together.
TEST_P(SdlBackendTest, ATableOfCardsTakesAFewDrawCalls) {
    if (!openGl()) GTEST_SKIP() << "SDL_Renderer does its own batching";
    QuillApp::GameSetup::registerAll(*host_);
    host_->loadScene(QuillApp::DemoDesk::kSceneName);
    frame(); // every sprite finished
    host_->step(1.f / 60.f);
    EXPECT_GT(backend_->lastQuadCount(), 100);
    EXPECT_LE(backend_->lastDrawCalls(), 6);
}

// A resting scene is drawn once and kept under the screen effects; any
// change to it (a colour, a place, a new picture) is drawn.
TEST_P(SdlBackendTest, AnUnchangedSceneIsKeptAndEveryChangeIsDrawn) {
    if (!openGl()) GTEST_SKIP() << "SDL_Renderer draws every frame";
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color(1.f, 1.f, 1.f));
    Image* b = box(c, {0.f, 0.f}, {640.f, 720.f}, Color(1.f, 0.f, 0.f));
    frame();
    host_->step(1.f / 60.f);
    EXPECT_TRUE(backend_->lastSceneReused());
    b->setColor(Color(0.f, 0.f, 1.f));
    host_->step(1.f / 60.f);
    EXPECT_FALSE(backend_->lastSceneReused());
    EXPECT_TRUE(near(frame().at(100, 180), 0, 0, 255)) << "the new colour";
    b->owner().rectTransform()->setAnchoredPosition({640.f, 0.f});
    Shot moved = frame();
    EXPECT_TRUE(near(moved.at(100, 180), 255, 255, 255)) << "gone from where it was";
    EXPECT_TRUE(near(moved.at(500, 180), 0, 0, 255)) << "drawn where it went";
    box(c, {0.f, 0.f}, {200.f, 200.f}, Color(0.f, 1.f, 0.f));
    EXPECT_TRUE(near(frame().at(50, 330), 0, 255, 0)) << "a new picture";
    host_->step(1.f / 60.f);
    EXPECT_TRUE(backend_->lastSceneReused());
}

// Under something that moves, what rests is kept from the frames before
// and copied in; only the moving part is drawn again, and it shows where it
// went, with what was under it back.
TEST_P(SdlBackendTest, WhatRestsUnderAMovingPictureIsKept) {
    if (!openGl()) GTEST_SKIP() << "SDL_Renderer draws every frame";
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color(1.f, 1.f, 1.f));
    for (int i = 0; i < 8; ++i) box(c, {float(i) * 160.f, 400.f}, {80.f, 80.f}, Color(0.f, 0.f, 1.f));
    box(c, {0.f, 0.f}, {640.f, 300.f}, Color(0.f, 1.f, 0.f));
    Image* moving = box(c, {0.f, 0.f}, {200.f, 200.f}, Color(1.f, 0.f, 0.f));
    frame();
    for (int step = 1; step <= 3; ++step) {
        moving->owner().rectTransform()->setAnchoredPosition({float(step) * 100.f, 0.f});
        host_->step(1.f / 60.f);
        EXPECT_FALSE(backend_->lastSceneReused());
    }
    EXPECT_GT(backend_->lastKeptShare(), 0.8f) << "all but the moving picture";
    Shot s = frame();
    EXPECT_TRUE(near(s.at(50, 330), 0, 255, 0)) << "what was under it, back";
    EXPECT_TRUE(near(s.at(200, 330), 255, 0, 0)) << "where it went";
    EXPECT_TRUE(near(s.at(400, 330), 255, 255, 255)) << "the desk beside it";
    EXPECT_TRUE(near(s.at(20, 140), 0, 0, 255)) << "a still picture higher up";
    // A change under it drops what was kept.
    Image* under = box(c, {1000.f, 0.f}, {100.f, 100.f}, Color(0.f, 0.f, 0.f));
    under->owner().setSiblingIndex(1);
    moving->owner().rectTransform()->setAnchoredPosition({0.f, 0.f});
    Shot after = frame();
    EXPECT_TRUE(near(after.at(525, 340), 0, 0, 0)) << "the new picture under the still ones";
    EXPECT_TRUE(near(after.at(50, 330), 255, 0, 0)) << "the moving one back at the start";
    EXPECT_TRUE(near(after.at(200, 330), 0, 255, 0));
}

// The effects the software renderer skips are drawn on OpenGL: the
// transition's dip darkens the middle of the screen too.
TEST_P(SdlBackendTest, TheTransitionAndTheLensDistortionAreDrawn) {
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color(1.f, 1.f, 1.f));
    box(c, {600.f, 0.f}, {80.f, 720.f}, Color(1.f, 0.f, 0.f)); // a red band down the middle
    auto* v = c->addComponent<PostProcessVolume>();
    v->profile.lensDistortion = {true, 60.f, 1.f, 1.f, 0.f, 0.f, 1.f};
    Shot bulged = frame();
    v->profile.lensDistortion.active = false;
    v->profile.transition = {true, 0.5f, 1.f, ""};
    Shot dipped = frame();
    if (!openGl()) {
        EXPECT_TRUE(near(bulged.at(280, 180), 255, 255, 255)) << "the software renderer skips the distortion";
    } else {
        // Bulged out: the band is wider in the middle row than it was.
        int red = 0;
        for (int x = 0; x < bulged.w; ++x) red += near(bulged.at(x, 180), 255, 0, 0, 40);
        EXPECT_GT(red, 48) << "the band is 40 pixels wide undistorted";
    }
    EXPECT_LT(dipped.at(100, 180).r, 100) << "three quarters black half way";
}

// The glow and the parting colours are drawn for real on OpenGL: light
// spills a little past a bright picture's edge, not across the screen, and
// towards the screen's edge red and blue come apart around a white band.
TEST_P(SdlBackendTest, TheBloomGlowsNearBrightPicturesAndTheColoursPartAtTheEdges) {
    if (!openGl()) GTEST_SKIP() << "the software renderer skips bloom and chromatic aberration";
    SceneObject* c = canvas();
    box(c, {0.f, 0.f}, {1280.f, 720.f}, Color(0.1f, 0.1f, 0.1f));
    box(c, {560.f, 280.f}, {160.f, 160.f}, Color::white()); // pixels 280..360 x 140..220
    box(c, {1180.f, 0.f}, {40.f, 720.f}, Color::white());   // pixels 590..610, all the way down
    auto* v = c->addComponent<PostProcessVolume>();
    Shot plain = frame();
    v->profile.bloom.active = true;
    v->profile.bloom.intensity = 1.f;
    v->profile.bloom.threshold = 0.5f;
    Shot glowing = frame();
    // Just outside the square's edge the glow adds light; far away nothing.
    EXPECT_GT(int(glowing.at(364, 180).g), int(plain.at(364, 180).g) + 15);
    EXPECT_GT(int(glowing.at(320, 224).g), int(plain.at(320, 224).g) + 15);
    EXPECT_LE(std::abs(int(glowing.at(100, 300).g) - int(plain.at(100, 300).g)), 3);
    v->profile.bloom.active = false;
    v->profile.chromaticAberration = {true, 1.f};
    Shot parted = frame();
    int apart = 0;
    for (int x = 570; x < 630; ++x)
        apart = std::max(apart, std::abs(int(parted.at(x, 30).r) - int(parted.at(x, 30).b)));
    EXPECT_GT(apart, 100) << "red and blue read the band at different places near the corner";
    EXPECT_TRUE(near(parted.at(320, 180), 255, 255, 255, 6)) << "in the middle they stay together";
}

namespace {
std::string rendererName(const ::testing::TestParamInfo<bool>& param) { return param.param ? "OpenGl" : "Software"; }
} // namespace

INSTANTIATE_TEST_SUITE_P(Renderers, SdlBackendTest, ::testing::Values(false, true), rendererName);
INSTANTIATE_TEST_SUITE_P(Renderers, SdlBackendFullSizeTest, ::testing::Values(false, true), rendererName);
