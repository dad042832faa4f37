/*
 * Checks that a LogCapture receives lines of every level, where the log file is placed, and that
 * launched programs do not inherit its descriptor. The level and the log file belong to the whole
 * process, so the tests share them.
 */
#include "core/Debuger.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fcntl.h>

using namespace QuillFrameWork;

TEST(DebugerTest, CaptureSeesEveryLevelEvenBelowTheThreshold) {
    LogCapture capture;
    auto old = Debuger::level();
    Debuger::setLevel(LogLevel::Error);
    Debuger::Log("plain line");
    Debuger::LogWarning("a warning");
    Debuger::LogError("an error");
    // The level outlives this test, so the old one is put back before anything is checked.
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

// A program the game starts (the browser for a policy page) must not get
// the log file's descriptor.
TEST(DebugerTest, TheLogFileIsNotInheritedByLaunchedPrograms) {
    Debuger::LogWarning("a line, so the log file is open");
    Debuger::flush();
    std::error_code ec;
    // The links in /proc/self/fd name resolved paths, so the log path is resolved too before the
    // two are compared.
    std::filesystem::path logFile = std::filesystem::weakly_canonical(Debuger::logFilePath(), ec);
    bool found = false;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::filesystem::path target = std::filesystem::read_symlink(entry.path(), ec);
        if (ec || target != logFile) continue;
        found = true;
        int fd = std::stoi(entry.path().filename().string());
        EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "descriptor " << fd;
    }
    // Without this check the test would pass when no descriptor matched and the flag was never
    // looked at.
    EXPECT_TRUE(found) << "no open descriptor of " << logFile;
}
