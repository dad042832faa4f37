/*
 * Checks how run options are read from environment variables, without touching the real
 * environment: optionsOf hands AppOptions::from a lookup over a map. The tests cover values
 * derived from others, fallbacks for text that cannot be used, and the limits of the seed.
 * LogCapture collects the warnings that rejected values must leave.
 */
#include "app/AppOptions.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

#include <map>

using QuillApp::AppOptions;

namespace {
// A name missing from the map reads as an empty string, so a test lists only the variables it
// cares about.
AppOptions optionsOf(std::map<std::string, std::string> env) {
    return AppOptions::from([&](const char* name) {
        auto it = env.find(name);
        return it == env.end() ? std::string() : it->second;
    });
}
} // namespace

TEST(AppOptionsTest, AScreenshotRunEndsAfterItsFrame) {
    AppOptions o = optionsOf({{"QUILL_SCREENSHOT", "a.png"}, {"QUILL_SCREENSHOT_FRAME", "12"}});
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.screenshotFrame, 12);
    // No exit count was given, so it follows the screenshot frame, 12; the explicit 90 below is
    // kept.
    EXPECT_EQ(o.exitAfterFrames, 12);
    AppOptions longer = optionsOf({{"QUILL_SCREENSHOT", "a.png"}, {"QUILL_EXIT_AFTER_FRAMES", "90"}});
    EXPECT_EQ(longer.exitAfterFrames, 90);
    EXPECT_EQ(optionsOf({}).exitAfterFrames, 0);
}

TEST(AppOptionsTest, NonsenseIsIgnoredWithALogLine) {
    QuillFrameWork::LogCapture log;
    AppOptions o = optionsOf({{"QUILL_SCREENSHOT_FRAME", "soon"}, {"QUILL_EXIT_AFTER_FRAMES", "-3"},
                              {"QUILL_WINDOW", "big"}, {"QUILL_FIXED_STEP", "1"}});
    // Rejected values leave the defaults: frame 30, no exit limit and a width of 1280.
    EXPECT_EQ(o.screenshotFrame, 30);
    EXPECT_EQ(o.exitAfterFrames, 0);
    EXPECT_EQ(o.windowWidth, 1280);
    EXPECT_TRUE(o.fixedStep);
    EXPECT_TRUE(log.contains(QuillFrameWork::LogLevel::Warning, "QUILL_SCREENSHOT_FRAME=\"soon\""));
    EXPECT_TRUE(log.contains(QuillFrameWork::LogLevel::Warning, "QUILL_WINDOW=\"big\""));
    AppOptions w = optionsOf({{"QUILL_WINDOW", "1600x900"}});
    EXPECT_EQ(w.windowWidth, 1600);
    EXPECT_EQ(w.windowHeight, 900);
}

TEST(AppOptionsTest, SeedIsTakenOnlyWhenItIsAWholeNumberThatFits) {
    QuillFrameWork::LogCapture log;
    EXPECT_FALSE(optionsOf({}).seed.has_value());
    EXPECT_EQ(optionsOf({{"QUILL_SEED", "0"}}).seed, 0u);
    // The largest 32-bit unsigned value is accepted; one more, 4294967296, must give no seed
    // rather than wrap to 0.
    EXPECT_EQ(optionsOf({{"QUILL_SEED", "4294967295"}}).seed, 4294967295u);
    EXPECT_FALSE(optionsOf({{"QUILL_SEED", "4294967296"}}).seed.has_value());
    EXPECT_FALSE(optionsOf({{"QUILL_SEED", "-1"}}).seed.has_value());
    EXPECT_FALSE(optionsOf({{"QUILL_SEED", "seven"}}).seed.has_value());
    EXPECT_TRUE(log.contains(QuillFrameWork::LogLevel::Warning, "QUILL_SEED=\"seven\""));
}
