/*
 * Checks saving to disk at three levels: replacing a single file, a folder that validates, backs
 * up and recovers named files, and a queue that runs write jobs on its own thread. The disk tests
 * plant and inspect files mostly through TempFolder instead of the class under test, so a wrong
 * write cannot be hidden by an equally wrong read. A LogCapture is created just before the step
 * whose messages matter, which keeps the setup out of its counts. With background writes, a flush
 * has to come before looking at the disk directly.
 */
#include "host/AtomicFile.h"
#include "host/DataFolder.h"
#include "host/StorageWriter.h"

#include "StorageTestFolder.h"
#include "core/Debuger.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <future>
#include <mutex>
#include <optional>

using QuillFrameWork::LogCapture;
using QuillFrameWork::LogLevel;
using QuillHost::AtomicFile;
using QuillHost::DataFolder;
using QuillHostTest::TempFolder;

namespace {

// Both texts start with the three-byte UTF-8 byte order mark and differ only in save_level, so an
// exact comparison tells which generation of a file came back. The escape \xBF ends at the brace
// because a brace is no hex digit; a text starting with a digit or a letter from a to f would be
// swallowed by it.
constexpr const char* kGood1 = "\xEF\xBB\xBF{\"id\":0,\"save_level\":3}";
constexpr const char* kGood2 = "\xEF\xBB\xBF{\"id\":0,\"save_level\":4}";

// Just one earlier generation is kept: after writing "one", "two" and the empty text, the backup
// holds "two" and "one" is gone.
TEST(AtomicFileTest, WriteReplacesTheFileAndKeepsThePreviousAsBackup) {
    TempFolder dir;
    const std::string file = dir.file("Config");
    ASSERT_TRUE(AtomicFile::write(file, "one", true));
    EXPECT_EQ(dir.get("Config"), "one");
    EXPECT_FALSE(dir.has("Config.bak")); // nothing to keep yet

    ASSERT_TRUE(AtomicFile::write(file, "two", true));
    EXPECT_EQ(dir.get("Config"), "two");
    EXPECT_EQ(dir.get("Config.bak"), "one");

    // Empty content is a valid write. TempFolder::get also returns an empty string for a missing
    // file, so it is the name listing below that proves Config still exists.
    ASSERT_TRUE(AtomicFile::write(file, "", true));
    EXPECT_EQ(dir.get("Config"), "");
    EXPECT_EQ(dir.get("Config.bak"), "two");
    // No temporary file is left behind by a write that finished.
    EXPECT_EQ(dir.namesStartingWith("Config"), (std::vector<std::string>{"Config", "Config.bak"}));
}

TEST(AtomicFileTest, FailedWriteLeavesTheTargetAlone) {
    TempFolder dir;
    std::string error;
    // The parent folder is missing, and AtomicFile does not create it. The error text has to
    // contain the path, so that a log line tells which file failed.
    EXPECT_FALSE(AtomicFile::write(dir.file("missing/Config"), "x", true, &error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // A folder in the way of the target cannot be replaced by a file.
    std::filesystem::create_directories(dir.path() / "Taken" / "inside");
    EXPECT_FALSE(AtomicFile::write(dir.file("Taken"), "x", false, &error));
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Taken" / "inside"));
    // The failed write has to clean up its own temporary file as well as leave the folder in
    // place.
    EXPECT_TRUE(dir.namesStartingWith("Taken.tmp").empty());
}

TEST(AtomicFileTest, ReadRefusesWhatIsNotAFile) {
    TempFolder dir;
    EXPECT_FALSE(AtomicFile::read(dir.file("nothing")));
    EXPECT_FALSE(AtomicFile::read(dir.path().string()));
    // The explicit length keeps the zero byte; built from the bare literal, the string would stop
    // after "a". Reading has to return the bytes unchanged, three in and three out.
    dir.put("bytes", std::string("a\0b", 3));
    EXPECT_EQ(AtomicFile::read(dir.file("bytes")), std::string("a\0b", 3));
}

// A temporary name is a non-empty base, then ".tmp-", then sixteen lower-case hex digits. The
// refused names break one part each: no suffix, no base, four digits only, upper-case digits. The
// pattern is strict because DataFolder deletes orphans at start and must not take a user's file
// for one.
TEST(AtomicFileTest, TempFileNames) {
    EXPECT_TRUE(AtomicFile::isTempFileName("Config.tmp-0123456789abcdef"));
    EXPECT_TRUE(AtomicFile::isTempFileName("Config.bak.tmp-0123456789abcdef"));
    EXPECT_FALSE(AtomicFile::isTempFileName("Config"));
    EXPECT_FALSE(AtomicFile::isTempFileName(".tmp-0123456789abcdef"));
    EXPECT_FALSE(AtomicFile::isTempFileName("Config.tmp-0123"));
    EXPECT_FALSE(AtomicFile::isTempFileName("Config.tmp-0123456789ABCDEF"));
}

TEST(DataFolderTest, StartSweepsOnlyOrphanedTempFiles) {
    TempFolder dir;
    dir.put("Config", kGood1);
    dir.put("Config.tmp-0123456789abcdef", "half a wri");
    dir.put("prefs.json.bak.tmp-fedcba9876543210", "{}");
    // Looks similar but lacks the hex suffix, so the sweep has to leave it.
    dir.put("notes.tmp-mine", "keep");
    DataFolder folder(dir.path().string());
    LogCapture log;
    ASSERT_TRUE(folder.ensure());
    // One message for each of the two removed files.
    EXPECT_EQ(log.count("interrupted write"), 2);
    EXPECT_FALSE(dir.has("Config.tmp-0123456789abcdef"));
    EXPECT_FALSE(dir.has("prefs.json.bak.tmp-fedcba9876543210"));
    EXPECT_TRUE(dir.has("notes.tmp-mine"));
    EXPECT_EQ(dir.get("Config"), kGood1);
}

TEST(DataFolderTest, CreatesTheFolderOnDemand) {
    TempFolder dir;
    // Two levels of the path are missing. AtomicFile::write fails without its parent folder, so
    // DataFolder::write has to create both levels first.
    DataFolder folder((dir.path() / "deep" / "quill").string());
    EXPECT_FALSE(folder.exists("Config"));
    ASSERT_TRUE(folder.write("Config", kGood1));
    EXPECT_EQ(dir.get("deep/quill/Config"), kGood1);
}

// The two writes leave save_level 4 in Config and 3 in the backup. Once Config is damaged, the
// read therefore returns level 3: one generation is lost, not the whole save.
TEST(DataFolderTest, UnusableFileIsMovedAsideLoggedAndTheBackupRestored) {
    TempFolder dir;
    DataFolder folder(dir.path().string());
    ASSERT_TRUE(folder.write("Config", kGood1, &DataFolder::isJsonObject));
    ASSERT_TRUE(folder.write("Config", kGood2, &DataFolder::isJsonObject));
    // Written past DataFolder, so the backup is not rotated and still holds kGood1.
    dir.put("Config", "{\"id\":0,\"save_le"); // what a torn write would have left

    LogCapture log;
    auto result = folder.read("Config", &DataFolder::isJsonObject, "{}");
    EXPECT_EQ(result.source, DataFolder::Source::Backup);
    EXPECT_EQ(result.content, kGood1);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Config\" is unusable"));

    auto aside = dir.namesStartingWith("Config.bad-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(dir.get(aside[0]), "{\"id\":0,\"save_le"); // kept, not lost
    EXPECT_EQ(dir.get("Config"), kGood1);                // restored for the next start
    // The second read finds a good main file, which shows that the recovery was written back to
    // disk and not just returned.
    EXPECT_EQ(folder.read("Config", &DataFolder::isJsonObject).source, DataFolder::Source::File);
}

TEST(DataFolderTest, ReadFallsBackInOrder) {
    struct Case {
        const char* name;
        // An empty optional means the file is not created at all. That differs from an empty
        // string, which creates a file of zero bytes that counts as unusable.
        std::optional<std::string> file, backup;
        DataFolder::Source source;
        std::string content;
        // How many files get renamed out of the way, main file and backup together. The same
        // number of "is unusable" messages is expected, so a file that is merely missing is
        // neither moved nor logged.
        size_t setAside;
    };
    // The order is main file, then backup, then the caller's defaults. "[1,2]" is valid JSON but
    // an array, so isJsonObject refuses it. With both files bad, two are set aside and the
    // defaults are returned.
    const std::vector<Case> cases = {
        {"good file", kGood1, kGood2, DataFolder::Source::File, kGood1, 0},
        {"bad file, no backup", "[1,2]", std::nullopt, DataFolder::Source::Defaults, "DEFAULTS", 1},
        {"both bad", "", "not json", DataFolder::Source::Defaults, "DEFAULTS", 2},
        {"file gone, backup good", std::nullopt, kGood2, DataFolder::Source::Backup, kGood2, 0},
        {"nothing yet", std::nullopt, std::nullopt, DataFolder::Source::Defaults, "DEFAULTS", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder name depends on the test and not on the case, so it must be destroyed at the
        // end of each round before the next one reuses the path.
        TempFolder dir;
        if (c.file) dir.put("Save1", *c.file);
        if (c.backup) dir.put("Save1.bak", *c.backup);
        DataFolder folder(dir.path().string());
        LogCapture log;
        auto result = folder.read("Save1", &DataFolder::isJsonObject, "DEFAULTS");
        EXPECT_EQ(result.source, c.source);
        EXPECT_EQ(result.content, c.content);
        // The two prefixes cannot match the same name, so nothing is counted twice.
        size_t aside = dir.namesStartingWith("Save1.bad-").size() + dir.namesStartingWith("Save1.bak.bad-").size();
        EXPECT_EQ(aside, c.setAside);
        EXPECT_EQ(log.count("is unusable"), static_cast<int>(c.setAside));
    }
}

// Before the last write the main file is garbage and the backup holds save_level 3. A plain
// rotation would replace that good backup with the garbage; instead the garbage goes to a
// "BookSave.bad-" name.
TEST(DataFolderTest, WritingOverABadFileKeepsTheGoodBackup) {
    TempFolder dir;
    DataFolder folder(dir.path().string());
    ASSERT_TRUE(folder.write("BookSave", kGood1, &DataFolder::isJsonObject));
    ASSERT_TRUE(folder.write("BookSave", kGood2, &DataFolder::isJsonObject));
    dir.put("BookSave", "garbage");
    LogCapture log;
    // Has no byte order mark, and the file must equal it exactly: write stores the text as given.
    const std::string third = "{\"id\":0,\"save_level\":5}";
    ASSERT_TRUE(folder.write("BookSave", third, &DataFolder::isJsonObject));
    EXPECT_EQ(dir.get("BookSave"), third);
    EXPECT_EQ(dir.get("BookSave.bak"), kGood1); // not pushed out by the garbage
    ASSERT_EQ(dir.namesStartingWith("BookSave.bad-").size(), 1u);
    EXPECT_TRUE(log.contains(LogLevel::Error, "BookSave\" is unusable"));
}

TEST(DataFolderTest, RefusesNamesThatAreNotPlainFileNames) {
    TempFolder dir;
    // The data folder sits one level below the test folder, so a "../Config" that got through
    // would land in dir, where the last check can see it.
    DataFolder folder((dir.path() / "data").string());
    for (const char* bad : {"", ".", "..", "../Config", "a/b", "line\nbreak"}) {
        EXPECT_FALSE(folder.write(bad, "{}")) << bad;
        // A refused name reads as the defaults, the same as a file that does not exist, so callers
        // need no extra error path.
        EXPECT_EQ(folder.read(bad, nullptr, "d").source, DataFolder::Source::Defaults) << bad;
    }
    EXPECT_FALSE(dir.has("Config"));
}

TEST(DataFolderTest, RemoveDeletesFileAndBackup) {
    TempFolder dir;
    DataFolder folder(dir.path().string());
    ASSERT_TRUE(folder.write("Save2", "a"));
    // The second write is what creates Save2.bak, the file that remove must also delete.
    ASSERT_TRUE(folder.write("Save2", "b"));
    EXPECT_TRUE(folder.remove("Save2"));
    EXPECT_FALSE(dir.has("Save2"));
    EXPECT_FALSE(dir.has("Save2.bak"));
}

TEST(DataFolderTest, ByteOrderMark) {
    const std::string bom = "\xEF\xBB\xBF";
    EXPECT_EQ(DataFolder::withBom("{}"), bom + "{}");
    EXPECT_EQ(DataFolder::withBom(bom + "{}"), bom + "{}"); // never doubled
    EXPECT_EQ(DataFolder::skipBom(bom + "{\"a\":1}"), "{\"a\":1}");
    EXPECT_EQ(DataFolder::skipBom("{}"), "{}");
    // Two of the three mark bytes are not a mark and stay in the text.
    EXPECT_EQ(DataFolder::skipBom("\xEF\xBB"), "\xEF\xBB");

    EXPECT_TRUE(DataFolder::isJsonObject(bom + "{\"musicValue\":5}"));
    EXPECT_TRUE(DataFolder::isJsonObject(" {} "));
    // Valid JSON is not enough: the top must be one object with nothing but whitespace around it.
    // "{} {}" fails for the second value, and a leading mark does not excuse an array.
    for (const std::string& bad : std::vector<std::string>{"", "[]", "3", "{", "{} {}", bom + "[]"}) {
        EXPECT_FALSE(DataFolder::isJsonObject(bad)) << bad;
    }
}

// The environment belongs to the whole process, so the old values are saved first and put back at
// the end. The checks are EXPECT and not ASSERT, because an ASSERT would return early and skip the
// restoring.
TEST(DataFolderTest, DefaultPathFollowsTheEnvironment) {
    struct Saved {
        const char* name;
        std::optional<std::string> value;
    };
    std::vector<Saved> saved;
    for (const char* name : {"QUILL_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
        const char* v = std::getenv(name);
        // The value is copied into a string because the pointer from getenv may go stale once
        // setenv changes the variable. A variable that was not set is kept as nullopt, so it is
        // unset again later and not left empty.
        saved.push_back({name, v ? std::optional<std::string>(v) : std::nullopt});
    }
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/xdg", 1);
    ::setenv("QUILL_DATA_DIR", "/chosen", 1);
    // QUILL_DATA_DIR is used as it stands, while the two fallbacks get a "quill" folder appended.
    EXPECT_EQ(DataFolder::defaultPath(), "/chosen");
    ::unsetenv("QUILL_DATA_DIR");
    EXPECT_EQ(DataFolder::defaultPath(), "/xdg/quill");
    ::setenv("XDG_DATA_HOME", "relative", 1); // not absolute: ignored, as XDG says
    EXPECT_EQ(DataFolder::defaultPath(), "/home/player/.local/share/quill");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::defaultPath(), "/home/player/.local/share/quill");
    for (const Saved& s : saved) {
        if (s.value) ::setenv(s.name, s.value->c_str(), 1);
        else ::unsetenv(s.name);
    }
}

} // namespace

namespace {

TEST(StorageWriterTest, RunsJobsInOrderAndCoalescesOnlyTheLastWaitingOne) {
    std::vector<std::string> ran;
    std::mutex ranMutex;
    std::promise<void> gate;
    // A shared_future can be copied into the job; a plain future could only be moved.
    std::shared_future<void> open = gate.get_future().share();
    {
        // Declared in an inner scope, after ran and ranMutex, because the jobs hold references to
        // both and the writer must be gone before they are.
        QuillHost::StorageWriter writer;
        auto job = [&](std::string what) {
            return [&, what] {
                std::lock_guard lock(ranMutex);
                ran.push_back(what);
            };
        };
        // The first job holds the thread, so the others wait in the queue.
        writer.submit("A", [open, &ran, &ranMutex] {
            open.wait();
            std::lock_guard lock(ranMutex);
            ran.push_back("A1");
        });
        writer.submit("B", job("B1"));
        writer.submit("B", job("B2")); // replaces B1: nothing came after it
        writer.submit("A", job("A2"));
        writer.submit("B", job("B3")); // B2 is no longer last: B3 waits its turn
        // A1, B2, A2 and B3: the job that is blocked on the gate still counts as pending.
        EXPECT_EQ(writer.pending(), 4u);
        // Has to come before flush, which would otherwise wait forever for A1.
        gate.set_value();
        writer.flush();
        EXPECT_EQ(writer.pending(), 0u);
        EXPECT_EQ(ran, (std::vector<std::string>{"A1", "B2", "A2", "B3"}));
        writer.submit("C", job("C1"));
    } // what still waits runs before the writer goes
    EXPECT_EQ(ran.back(), "C1");
}

TEST(DataFolderTest, BackgroundWritesAreOnDiskBeforeAnyReadAndAfterTheEnd) {
    TempFolder dir;
    {
        DataFolder folder(dir.path().string());
        // Declared after the folder it refers to, so it is destroyed first. No flush follows the
        // last write below, so leaving the scope has to bring BookSave to disk.
        DataFolder::BackgroundWrites background(folder);
        ASSERT_TRUE(folder.writesInBackground());
        ASSERT_TRUE(folder.write("Config", "{\"save_level\":0}", &DataFolder::isJsonObject));
        folder.flush();
        EXPECT_EQ(dir.get("Config"), "{\"save_level\":0}");
        // Rewrites in a burst: the writer may skip all but the last.
        for (int level = 1; level <= 20; ++level)
            ASSERT_TRUE(folder.write("Config", "{\"save_level\":" + std::to_string(level) + "}", &DataFolder::isJsonObject));
        EXPECT_TRUE(folder.exists("Config"));
        // Level 20 may still be waiting in the queue, yet a read has to return it and not an older
        // level from disk.
        EXPECT_EQ(folder.read("Config", &DataFolder::isJsonObject).content, "{\"save_level\":20}");
        EXPECT_FALSE(folder.write("../Config", "{}")) << "a bad name is refused at once";
        ASSERT_TRUE(folder.write("BookSave", kGood1, &DataFolder::isJsonObject));
    }
    EXPECT_EQ(dir.get("BookSave"), kGood1);
    // Compares just the 14 characters before the number: which level ends up in the backup depends
    // on how many of the burst's writes were skipped.
    EXPECT_EQ(dir.get("Config.bak").substr(0, 14), "{\"save_level\":");
}

// In background mode write returns true once the job is accepted, so a disk failure shows up only
// after flush, through lastWriteFailed and the log.
TEST(DataFolderTest, ABackgroundWriteThatFailsIsLoggedAndShows) {
    TempFolder dir;
    DataFolder folder(dir.path().string());
    folder.setWritesInBackground(true);
    ASSERT_TRUE(folder.ensure());
    std::filesystem::create_directories(dir.path() / "Taken" / "inside");
    LogCapture capture;
    // A folder in the way of the file: the rename over it fails.
    EXPECT_TRUE(folder.write("Taken", "{}"));
    folder.flush();
    EXPECT_TRUE(folder.lastWriteFailed("Taken"));
    EXPECT_TRUE(capture.contains(LogLevel::Error, "could not save"));
    // With the obstacle gone, the next successful write has to clear the failure remembered for
    // this name.
    std::filesystem::remove_all(dir.path() / "Taken");
    EXPECT_TRUE(folder.write("Taken", "{}"));
    folder.flush();
    EXPECT_FALSE(folder.lastWriteFailed("Taken"));
    EXPECT_EQ(dir.get("Taken"), "{}");
}

} // namespace
