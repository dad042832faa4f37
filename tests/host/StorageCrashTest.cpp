// A writer killed at any moment must leave the old content or the new one.
#include "support/KillHarness.h"
#include "host/AtomicFile.h"
#include "host/DataFolder.h"

#include "StorageTestFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using QuillHost::AtomicFile;
using QuillHost::DataFolder;
using QuillHostTest::TempFolder;

namespace {

// Large enough that a write takes several system calls, so a kill can land
// in the middle of one.
std::string content(char fill, size_t size) {
    std::string text = "{\"fill\":\"";
    text.append(size, fill);
    text += "\"}";
    return text;
}

// Atomic: in the background without waiting for the disk (a throw-away
// folder): a killed process must still leave whole files.
enum class Writer { Direct, Background, Atomic };

// Writes a then b then a ..., and reports each finished write, so the
// parent can let it get some way before the kill. In the background each
// content is handed to the writer thread twice (the second may replace the
// first while it waits) and then waited for, as a game's quit does.
[[noreturn]] void writeForever(Writer how, const std::string& path, const std::string& a, const std::string& b,
                               const KillHarness::Progress& report) {
    std::filesystem::path file(path);
    DataFolder folder(file.parent_path().string());
    folder.setWritesInBackground(how != Writer::Direct);
    folder.setDurable(how != Writer::Atomic);
    for (unsigned long n = 0;; ++n) {
        const std::string& text = (n & 1) ? b : a;
        if (how == Writer::Direct) {
            if (!AtomicFile::write(path, text, true)) ::_exit(2);
        } else {
            for (int twice = 0; twice < 2; ++twice)
                if (!folder.write(file.filename().string(), text, &DataFolder::isJsonObject)) ::_exit(2);
            folder.flush();
            if (folder.lastWriteFailed(file.filename().string())) ::_exit(2);
        }
        report();
    }
}

class StorageCrashTest : public ::testing::TestWithParam<Writer> {};

TEST_P(StorageCrashTest, KilledWriterNeverLeavesATornOrMissingFile) {
    const Writer how = GetParam();
    TempFolder dir;
    const std::string path = dir.file("AutoSave");
    const std::string first = content('a', 256 * 1024);
    const std::string second = content('b', 200 * 1024 + 17);
    ASSERT_TRUE(AtomicFile::write(path, first, true));

    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> finishedWrites(0, 3);
    std::uniform_int_distribution<int> killAfterMicros(0, 8000);
    constexpr int kRounds = 30;
    int sawSecond = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int writes = finishedWrites(random);
        auto after = std::chrono::microseconds(killAfterMicros(random));
        KillHarness::killAfter([&](KillHarness::Progress report) { writeForever(how, path, first, second, report); },
                               writes, after);
        if (HasFatalFailure()) return;

        auto now = AtomicFile::read(path);
        ASSERT_TRUE(now) << "the file went missing";
        ASSERT_TRUE(*now == first || *now == second) << "torn file of " << now->size() << " bytes";
        sawSecond += *now == second;
        auto backup = AtomicFile::read(path + ".bak");
        if (backup) {
            EXPECT_TRUE(*backup == first || *backup == second) << "torn backup";
        }
    }
    // The kills landed at different points of the write cycle.
    EXPECT_GT(sawSecond, 0);
    EXPECT_LT(sawSecond, kRounds);

    // What the killed writers left over is swept on the next start; the
    // file itself reads as it was.
    const std::string before = *AtomicFile::read(path);
    DataFolder folder(dir.path().string());
    ASSERT_TRUE(folder.ensure());
    for (const auto& name : dir.namesStartingWith("AutoSave")) {
        EXPECT_FALSE(AtomicFile::isTempFileName(name)) << name;
    }
    EXPECT_EQ(folder.read("AutoSave", &DataFolder::isJsonObject).content, before);
}

INSTANTIATE_TEST_SUITE_P(Writers, StorageCrashTest, ::testing::Values(Writer::Direct, Writer::Background, Writer::Atomic),
                         [](const auto& test) {
                             switch (test.param) {
                             case Writer::Direct: return "Direct";
                             case Writer::Background: return "Background";
                             case Writer::Atomic: break;
                             }
                             return "Atomic";
                         });

} // namespace
