/*
 * Checks what a KeyValueStore keeps in memory, what it writes to disk and what it recovers when
 * its file is damaged. Changes go to a store in memory and reach prefs.json on Save; a second
 * store opened on the same folder then shows what a restart would find. The content before the
 * last Save stays in a backup file, which is read when the main file cannot be used.
 */
#include "host/KeyValueStore.h"

#include "StorageTestFolder.h"
#include "core/Debuger.h"
#include "host/DataFolder.h"

#include <gtest/gtest.h>

using QuillFrameWork::LogCapture;
using QuillFrameWork::LogLevel;
using QuillHost::DataFolder;
using QuillHost::KeyValueStore;
using QuillHostTest::TempFolder;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    // Stands for a restart: the new store knows only what is on disk, while stores already open
    // keep their unsaved changes.
    KeyValueStore reopen() { return KeyValueStore(folder_, "prefs.json"); }
    TempFolder dir_;
    // Built from dir_, so dir_ must stay declared above it.
    DataFolder folder_{dir_.path().string()};
};

TEST_F(KeyValueStoreTest, ChangesAreDurableOnlyAfterSave) {
    KeyValueStore store = reopen();
    EXPECT_FALSE(store.HasKey("system"));
    EXPECT_EQ(store.GetString("system", "none"), "none");
    store.SetString("system", "{\"width\":1920}");
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.GetString("system"), "{\"width\":1920}");
    EXPECT_FALSE(reopen().HasKey("system")); // not flushed: gone after a restart

    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.hasUnsavedChanges());
    EXPECT_EQ(reopen().GetString("system"), "{\"width\":1920}");
}

TEST_F(KeyValueStoreTest, DeletesReachTheDiskOnSave) {
    KeyValueStore store = reopen();
    store.SetString("system", "s");
    store.SetString("battleProgress", "b");
    ASSERT_TRUE(store.Save());

    store.DeleteKey("system");
    // The delete has changed only the store in memory so far; the file still holds the key until
    // Save.
    EXPECT_TRUE(reopen().HasKey("system"));
    ASSERT_TRUE(store.Save());
    KeyValueStore after = reopen();
    EXPECT_FALSE(after.HasKey("system"));
    EXPECT_EQ(after.GetString("battleProgress"), "b");

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(reopen().HasKey("battleProgress"));
    // The wiped store's previous content is still in the backup.
    EXPECT_NE(dir_.get("prefs.json.bak").find("battleProgress"), std::string::npos);
}

TEST_F(KeyValueStoreTest, ReloadDropsUnsavedChanges) {
    KeyValueStore store = reopen();
    store.SetString("battleProgress", "saved");
    ASSERT_TRUE(store.Save());
    store.SetString("battleProgress", "not saved");
    store.reload();
    EXPECT_EQ(store.GetString("battleProgress"), "saved");
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, TextsRoundTripExactly) {
    const std::string json = "{\"progressDataList\":{\"0\":{\"nowLevelID\":3}},\n\t\"id\":0}";
    const std::string chinese = "强制手写关卡存档为1";
    // The length is given because the constructor that takes only a pointer would stop at the NUL
    // and keep just "a".
    const std::string withNul("a\0b", 3);
    KeyValueStore store = reopen();
    store.SetString("battleProgress", json);
    store.SetString("名字", chinese);
    store.SetString("", "empty key");
    store.SetString("nul", withNul);
    ASSERT_TRUE(store.Save());
    KeyValueStore again = reopen();
    EXPECT_EQ(again.GetString("battleProgress"), json);
    EXPECT_EQ(again.GetString("名字"), chinese);
    EXPECT_EQ(again.GetString(""), "empty key");
    EXPECT_EQ(again.GetString("nul"), withNul);
}

// The second Save moves v1 into the backup, so v1 and not v2 is what comes back. The damage is of
// three kinds: JSON cut short, a number where a text belongs, and an array in place of the object.
TEST_F(KeyValueStoreTest, DamagedStoreFallsBackToItsBackup) {
    KeyValueStore store = reopen();
    store.SetString("system", "v1");
    ASSERT_TRUE(store.Save());
    store.SetString("system", "v2");
    ASSERT_TRUE(store.Save());
    for (const char* damage : {"{\"system\":", "{\"system\":5}", "[\"system\"]"}) {
        SCOPED_TRACE(damage);
        dir_.put("prefs.json", damage);
        LogCapture log;
        // Recovery must leave the backup intact: if a damaged file took its place, the next round
        // would no longer find v1.
        EXPECT_EQ(reopen().GetString("system"), "v1");
        EXPECT_TRUE(log.contains(LogLevel::Error, "unusable"));
    }
    EXPECT_EQ(dir_.namesStartingWith("prefs.json.bad-").size(), 3u); // every damaged copy kept
}

// One bad value must not cost the others: Save succeeds and logs an error, and "system" comes back
// unchanged. For the broken entry only the key is checked, so its text need not survive as it was.
TEST_F(KeyValueStoreTest, InvalidUtf8IsSavedNotLost) {
    KeyValueStore store = reopen();
    store.SetString("system", "ok");
    store.SetString("broken", "\xff\xfe");
    LogCapture log;
    ASSERT_TRUE(store.Save());
    EXPECT_TRUE(log.contains(LogLevel::Error, "not valid UTF-8"));
    KeyValueStore again = reopen();
    EXPECT_EQ(again.GetString("system"), "ok");
    EXPECT_TRUE(again.HasKey("broken"));
}

} // namespace
