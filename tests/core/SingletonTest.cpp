/*
 * Checks three kinds of one-object-per-type holder: one made on first use, one that also runs a
 * hook and logs its creation, and one bound to the application. Their instances belong to the type
 * and outlive a single test, so tests destroy them to start from, or leave, an empty slot.
 */
#include "core/DDOLSingleton.h"
#include "core/Debuger.h"
#include "core/Singleton.h"
#include "core/SingletonData.h"

#include <gtest/gtest.h>

using namespace QuillFrameWork;

namespace {

struct Hub : Singleton<Hub> {
    int inits = 0;
    Hub() = default;  // public so the test can try a second one
    void Init() override { ++inits; }
};

struct Named : Singleton<Named> {
    // Supplies the name used in the exception text, so the message reads NamedManager where Hub's
    // shows the plain type name.
    static std::string_view className() { return "NamedManager"; }
};

struct Store : SingletonData<Store> {
    int onInits = 0;
    void OnInit() override {
        ++onInits;
        Instance();  // re-entry during initialisation returns the same object
    }
};

struct Runner : DDOLSingleton<Runner> {};

} // namespace

TEST(SingletonTest, LazyInstanceAndSecondInstanceThrows) {
    Hub::DestroyInstance();
    EXPECT_FALSE(Hub::HasInstance());
    Hub& hub = Hub::Instance();
    EXPECT_EQ(&hub, &Hub::Instance());
    EXPECT_EQ(hub.inits, 1);
    try {
        // The first Hub is still alive, so this construction has to throw before FAIL() is
        // reached.
        Hub second;
        FAIL() << "no exception";
    } catch (const SingletonException& e) {
        EXPECT_STREQ(e.what(), "This Hub Singleton Instance is not null !!!");
    }
    Named::Instance();
    try {
        Named second;
        FAIL() << "no exception";
    } catch (const SingletonException& e) {
        EXPECT_STREQ(e.what(), "This NamedManager Singleton Instance is not null !!!");
    }
    Hub::DestroyInstance();
    Named::DestroyInstance();
}

TEST(SingletonTest, DataSingletonLogsItsCreation) {
    // With an object already in the slot, Instance() would return it and log no creation.
    Store::destroyInstance();
    LogCapture capture;
    Store& store = Store::Instance();
    EXPECT_EQ(&store, &Store::Instance());
    EXPECT_EQ(store.onInits, 1);
    EXPECT_EQ(capture.count("init Store"), 1);
    Store::destroyInstance();
    EXPECT_FALSE(Store::hasInstance());
}

TEST(SingletonTest, ApplicationSingletonIsDroppedOnQuit) {
    Runner& r = Runner::Instance();
    EXPECT_EQ(&r, &Runner::Instance());
    Runner::destroyInstance();
    EXPECT_FALSE(Runner::hasInstance());
}
