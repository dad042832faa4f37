/*
 * Follows saved data from the module handlers through the manager and its access object to
 * prefs.json and back. Handlers mark a change, the next update() writes the pending changes in one
 * flush, and a failed flush stays pending for a later try. Tests prepare the key-value store or
 * change a handler, step frames by hand, then read the file or restart the modules to see what was
 * kept. Other tests feed in unreadable modules and bad fields, which must give defaults along with
 * a log entry. The last one checks the class names that the save code registers.
 */
#include "SaveTestFixture.h"

#include "data/PlayerPrefAccess.h"
#include "data/handlers/BattleProcessDataHandler.h"
#include "data/handlers/DataModule.h"
#include "data/handlers/SystemDataHandler.h"
#include "core/Debuger.h"
#include "host/AppServices.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;
using QuillHost::KeyValueStore;

namespace {

// The retry test depends on this length: 61 frames make 61/60, or about 1.02 seconds.
constexpr float kFrame = 1.f / 60.f;

// Counts the flushes to disk and can make the next ones fail.
class CountingAccess : public PlayerPrefAccess {
public:
    bool saveDB() override {
        ++flushes;
        // A forced failure is counted but returns before the base class writes, so the file on
        // disk stays as it was.
        if (failuresLeft > 0) {
            --failuresLeft;
            return false;
        }
        return PlayerPrefAccess::saveDB();
    }
    int flushes = 0;
    int failuresLeft = 0;
};

class DataBaseManagerTest : public QuillTest::SaveTestFixture {
protected:
    // The store's file as it is on disk now.
    ValueMap storeOnDisk() const {
        // A store that has not been written yet counts as empty, so tests can look before the
        // first flush.
        if (!hasDataFile("prefs.json")) return {};
        Value parsed = Value::fromJson(getDataFile("prefs.json"));
        return parsed.asMap() ? *parsed.asMap() : ValueMap();
    }
    static ValueMap moduleOnDisk(const ValueMap& store, const std::string& module) {
        auto it = store.find(module);
        if (it == store.end()) return {};
        // A module is stored as JSON text inside the store's own JSON, so it takes a second parse
        // to reach its fields.
        Value parsed = Value::fromJson(it->second.toText());
        return parsed.asMap() ? *parsed.asMap() : ValueMap();
    }
    CountingAccess& countFlushes(DataBaseManager& manager) {
        auto access = std::make_unique<CountingAccess>();
        // Moving the unique_ptr hands over ownership but leaves the object where it is, so this
        // reference stays usable for as long as the manager keeps this access object.
        CountingAccess& counting = *access;
        manager.databaseAccess = std::move(access);
        return counting;
    }
};

TEST_F(DataBaseManagerTest, AnEmptyStoreStartsEachModuleFromItsDefaults) {
    // With no stored system module, width and height come from the screen size, so it is set
    // before the manager is asked for.
    QuillHost::AppServices::instance().setScreenSize(1280, 720);
    DataBaseManager& manager = DataBaseManager::Instance();
    ASSERT_NE(manager.systemDataHandler(), nullptr);
    ASSERT_NE(manager.processDataHandler(), nullptr);
    EXPECT_EQ(manager.dataHandlers.size(), 2u);
    EXPECT_EQ(manager.systemDataHandler()->width, 1280);
    EXPECT_EQ(manager.systemDataHandler()->height, 720);
    EXPECT_TRUE(manager.processDataHandler()->progressDatas.empty());
    EXPECT_EQ(DataModule::handlerClassName(DataModule::none), "");
    // Reading a module key that was not there leaves it in place, empty.
    EXPECT_TRUE(KeyValueStore::instance().HasKey("system"));
    EXPECT_EQ(manager.getValue("nothing"), "");
    EXPECT_TRUE(KeyValueStore::instance().HasKey("nothing"));
    // AppServices is one shared object, so the size used here must not linger into later tests.
    QuillHost::AppServices::instance().setScreenSize(1920, 1080);
}

TEST_F(DataBaseManagerTest, AChangeIsWrittenInTheNextFrameAndOnlyThen) {
    DataBaseManager& manager = DataBaseManager::Instance();
    CountingAccess& access = countFlushes(manager);
    manager.update(kFrame);
    EXPECT_EQ(access.flushes, 0);

    SystemDataHandler& system = *manager.systemDataHandler();
    system.width = 800;
    system.height = 600;
    system.isFullScreen = true;
    // Marks the module as changed without touching the disk; the file is written by the next
    // update().
    system.toCache();
    manager.processDataHandler()->setCacheData(1, 2, ValueList{Value(ValueMap{{"id", 101}})}, false);
    EXPECT_FALSE(moduleOnDisk(storeOnDisk(), "system").count("width")) << "written before the frame";

    manager.update(kFrame);
    EXPECT_EQ(access.flushes, 1) << "both changes go out in one flush";
    ValueMap store = storeOnDisk();
    EXPECT_EQ(moduleOnDisk(store, "system"),
              (ValueMap{{"width", 800}, {"height", 600}, {"isFullScreen", true}, {"id", 0}}));
    // The 2 passed as the second argument to setCacheData comes back as "order" in entry "0" of
    // the list.
    EXPECT_EQ(moduleOnDisk(store, "battleProgress")["progressDataList"]["0"]["order"], Value(2));
    EXPECT_FALSE(system.saveByUpdate());

    for (int frame = 0; frame < 5; ++frame) manager.update(kFrame);
    EXPECT_EQ(access.flushes, 1) << "no change, no write";

    // The handlers are set up again from the stored data, so width 800 has to come from the save
    // and not from the screen size.
    DataBaseManager& again = restartModuleStore();
    EXPECT_EQ(again.systemDataHandler()->width, 800);
    EXPECT_TRUE(again.systemDataHandler()->isFullScreen);
}

TEST_F(DataBaseManagerTest, AFailedFlushStaysPendingAndIsTriedAgain) {
    DataBaseManager& manager = DataBaseManager::Instance();
    CountingAccess& access = countFlushes(manager);
    access.failuresLeft = 1;
    manager.systemDataHandler()->changeResolution();
    manager.update(kFrame);
    EXPECT_EQ(access.flushes, 1);
    EXPECT_TRUE(access.saveByUpdate());
    // Not again at once: a failing disk is not hammered every frame.
    manager.update(kFrame);
    EXPECT_EQ(access.flushes, 1);
    // The retry waits for a while, then has to happen within these 61 frames. The count must be
    // exactly 2: one failed flush and one that succeeds, after which nothing is pending.
    for (int frame = 0; frame < 61; ++frame) manager.update(kFrame);
    EXPECT_EQ(access.flushes, 2);
    EXPECT_FALSE(access.saveByUpdate());
    EXPECT_TRUE(moduleOnDisk(storeOnDisk(), "system").count("width"));
}

TEST_F(DataBaseManagerTest, AStoredModuleThatIsNotAJsonObjectIsKeptAsideAndTheDefaultsUsed) {
    KeyValueStore::instance().SetString("battleProgress", "[not an object");
    KeyValueStore::instance().SetString("system", R"({"width":640,"height":480,"isFullScreen":false,"id":0})");
    ASSERT_TRUE(KeyValueStore::instance().Save());

    // The capture has to exist before the restart, since the error is logged while the modules
    // load.
    LogCapture capture;
    DataBaseManager& manager = restartModuleStore();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "\"battleProgress\" is unreadable ("));
    EXPECT_TRUE(manager.processDataHandler()->progressDatas.empty());
    // The unreadable text is kept under the module's key with ".bad" added, so starting from
    // defaults does not lose it.
    EXPECT_EQ(manager.getValue("battleProgress.bad"), "[not an object");
    // One broken module does not affect the other: system still loads its stored 640.
    EXPECT_EQ(manager.systemDataHandler()->width, 640);
}

// Nesting deep enough to overflow the stack of a recursive reader is
// refused before any reader sees it, at every start.
TEST_F(DataBaseManagerTest, ADeeplyNestedModuleIsKeptAsideAndTheDefaultsUsed) {
    // The brackets balance, so the text is well-formed JSON and it is the depth alone, 40000
    // against a limit of 64, that gets it refused.
    const std::string deep = R"({"progressDataList":)" + std::string(40000, '[') + std::string(40000, ']') + "}";
    KeyValueStore::instance().SetString("battleProgress", deep);
    ASSERT_TRUE(KeyValueStore::instance().Save());

    LogCapture capture;
    DataBaseManager& manager = restartModuleStore();
    EXPECT_TRUE(capture.contains(LogLevel::Error, "\"battleProgress\" is unreadable (nested deeper than 64 levels"));
    EXPECT_TRUE(manager.processDataHandler()->progressDatas.empty());
    EXPECT_EQ(manager.getValue("battleProgress.bad"), deep);
}

// A stored screen setting of the wrong kind or out of range is not taken:
// the default is used and the warning names the store, the field and the value.
TEST_F(DataBaseManagerTest, AnInvalidStoredScreenSettingKeepsItsDefaultWithAWarning) {
    struct Case {
        const char* stored;
        const char* warning; // empty: no warning
        int width, height;
        bool fullScreen;
    };
    // Fields are judged one by one: with width "800" as a string, width falls back to 0 while
    // height keeps 600. The fallback is 0 here, not the screen size, which is used when the whole
    // module is absent.
    const Case cases[] = {
        {R"({"width":800,"height":600,"isFullScreen":true})", "", 800, 600, true},
        {R"({"width":"800","height":600})", "the field \"system.width\" holds \"800\"", 0, 600, false},
        {R"({"width":800,"height":-1})", "the field \"system.height\" holds -1", 800, 0, false},
        {R"({"width":99999,"height":600})", "the field \"system.width\" holds 99999", 0, 600, false},
        {R"({"width":1.5,"height":600})", "the field \"system.width\" holds 1.5", 0, 600, false},
        {R"({"isFullScreen":1})", "the field \"system.isFullScreen\" holds 1", 0, 0, false},
        {R"({"isFullScreen":[true]})", "the field \"system.isFullScreen\" holds [true]", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        KeyValueStore::instance().SetString("system", c.stored);
        ASSERT_TRUE(KeyValueStore::instance().Save());
        LogCapture capture;
        SystemDataHandler& system = *restartModuleStore().systemDataHandler();
        EXPECT_EQ(system.width, c.width);
        EXPECT_EQ(system.height, c.height);
        EXPECT_EQ(system.isFullScreen, c.fullScreen);
        if (*c.warning) {
            EXPECT_TRUE(capture.contains(LogLevel::Warning, c.warning));
            EXPECT_TRUE(capture.contains(LogLevel::Warning, dataFile("prefs.json")));
        } else {
            // Looks for the handler's name and not for an empty log, so warnings from elsewhere do
            // not fail the valid row.
            EXPECT_FALSE(capture.contains(LogLevel::Warning, "SystemDataHandler"));
        }
    }
}

TEST_F(DataBaseManagerTest, ClearingTheStoreDeletesEveryKeyAndIsFlushed) {
    // Works without a manager, so the test has to call update() itself to get each flush.
    PlayerPrefAccess access;
    access.setValue("system", "{}");
    access.update(kFrame);
    EXPECT_TRUE(storeOnDisk().count("system"));
    access.clearDB();
    // Clearing counts as a change like any other: it is pending first and reaches the file with
    // the next update().
    EXPECT_TRUE(access.saveByUpdate());
    access.update(kFrame);
    EXPECT_TRUE(storeOnDisk().empty());
    access.registerKey({"a", "b"});
    access.addKey("c");
    // Keys registered as a list and keys added singly end up in one list, in the order they were
    // given.
    EXPECT_EQ(access.keys(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(SaveClassRegistrationTest, RegisteringTwiceIsAnError) {
    // A local registry keeps these registrations away from the shared one, so the second call
    // below is the first repetition.
    DataUtils classes;
    registerSaveClasses(classes);
    EXPECT_NE(classes.getActivator<IDataHandler>("BattleProcessDataHandler"), nullptr);
    EXPECT_NE(classes.getActivator<NSObject>("CardCacheData"), nullptr);
    EXPECT_THROW(registerSaveClasses(classes), std::logic_error);
}

} // namespace
