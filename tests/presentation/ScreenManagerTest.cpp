// The screen kept between runs: the stored size is asked for again at
// start-up, a size the display no longer offers falls back to the nearest
// with a log line, and a new screen is recorded once the application has it.
#include "core/Debuger.h"
#include "data/handlers/SystemDataHandler.h"
#include "host/AppServices.h"
#include "presentation/ScreenManager.h"

#include <gtest/gtest.h>

namespace {

using QuillFrameWork::ScreenManager;
using QuillFrameWork::SystemDataHandler;
using QuillHost::AppServices;
using QuillHost::Resolution;

// Needs neither host nor resource root: AppServices holds what the display offers and what was
// asked of it, and the tests play the part of the platform by setting it.
class ScreenManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AppServices::instance().reset();
        AppServices::instance().setResolutions({{1280, 720, 60}, {1920, 1080, 60}, {2560, 1440, 144}});
        // Dropped after the services are set, so the manager that the test first asks for starts
        // with these modes in place.
        ScreenManager::destroyInstance();
    }
    void TearDown() override {
        AppServices::instance().reset();
        ScreenManager::destroyInstance();
    }
    static SystemDataHandler stored(int width, int height, bool fullScreen) {
        SystemDataHandler handler;
        handler.width = width;
        handler.height = height;
        handler.isFullScreen = fullScreen;
        return handler;
    }
};

TEST_F(ScreenManagerTest, TheStoredScreenIsAskedForAgainOrTheNearestOfferedOne) {
    struct Case {
        const char* what;
        int width, height;
        bool fullScreen;
        Resolution asked;
        bool logged;
    };
    // Full screen needs an exact mode, while a window only has to fit. 1900 x 1000 is 20 and 80
    // away from 1920 x 1080 but 620 and 280 from 1280 x 720, so it takes the former. The window of
    // 4000 x 800 is too wide although its height fits. The refresh rate of 0 is a filler and is
    // not compared.
    const Case cases[] = {
        {"an offered mode, full screen", 2560, 1440, true, {2560, 1440, 0}, false},
        {"a window that fits the display", 1000, 700, false, {1000, 700, 0}, false},
        {"a mode gone from the display", 3840, 2160, true, {2560, 1440, 0}, true},
        {"a full-screen size that is no mode", 1900, 1000, true, {1920, 1080, 0}, true},
        {"a window larger than the display", 4000, 800, false, {2560, 1440, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A request left by the case before would satisfy the check below even if restore asked
        // for nothing.
        AppServices::instance().clearResolutionRequest();
        // One capture per case, so that a line logged earlier is not counted for this one.
        QuillFrameWork::LogCapture log;
        ScreenManager::Instance().restore(stored(c.width, c.height, c.fullScreen));
        AppServices& app = AppServices::instance();
        ASSERT_TRUE(app.hasResolutionRequest());
        EXPECT_EQ(app.requestedResolution().width, c.asked.width);
        EXPECT_EQ(app.requestedResolution().height, c.asked.height);
        EXPECT_EQ(app.requestedFullScreen(), c.fullScreen);
        EXPECT_EQ(log.contains("is not offered by this display"), c.logged);
    }
}

TEST_F(ScreenManagerTest, NothingStoredAsksForNothing) {
    // A size of 0 x 0 means no screen was kept. It must not be treated as a size that is gone, or
    // the nearest mode would be forced on a first start.
    ScreenManager::Instance().restore(stored(0, 0, true));
    EXPECT_FALSE(AppServices::instance().hasResolutionRequest());
}

TEST_F(ScreenManagerTest, ANewScreenIsRecordedOnceTheApplicationHasTakenIt) {
    SystemDataHandler handler = stored(1280, 720, false);
    AppServices& app = AppServices::instance();
    app.setScreenSize(1280, 720);
    ScreenManager::Instance().recordIfChanged(handler);
    EXPECT_FALSE(handler.saveByUpdate()) << "nothing changed, nothing written";

    // The request is open but the screen still measures 1280 x 720, so neither the old nor the
    // wanted size may be written now.
    app.requestResolution(1920, 1080, true);
    ScreenManager::Instance().recordIfChanged(handler);
    EXPECT_EQ(handler.width, 1280) << "not while the change is still on its way";

    // Plays the platform carrying out the change: the request is gone and the size and mode are
    // the new ones.
    app.clearResolutionRequest();
    app.setScreenSize(1920, 1080);
    app.setFullScreen(true);
    ScreenManager::Instance().recordIfChanged(handler);
    EXPECT_EQ(handler.width, 1920);
    EXPECT_EQ(handler.height, 1080);
    EXPECT_TRUE(handler.isFullScreen);
    EXPECT_TRUE(handler.saveByUpdate()) << "the module store writes it";
}

} // namespace
