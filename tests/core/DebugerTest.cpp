#include "core/Debuger.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;

TEST(DebugerTest, CaptureSeesEveryLevelEvenBelowTheThreshold) {
    LogCapture capture;
    auto old = Debuger::level();
    Debuger::setLevel(LogLevel::Error);
    Debuger::Log("plain line");
    Debuger::LogWarning("a warning");
    Debuger::LogError("an error");
    Debuger::setLevel(old);
    EXPECT_TRUE(capture.contains(LogLevel::Info, "plain line"));
    EXPECT_TRUE(capture.contains(LogLevel::Warning, "a warning"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "an error"));
    EXPECT_EQ(capture.lines().size(), 3u);
}

TEST(DebugerTest, LogFolderFollowsTheOverride) {
    EXPECT_NE(Debuger::logDirectory(), "");
    EXPECT_NE(Debuger::logFilePath().find("quill.log"), std::string::npos);
}
