// The account manager's two polled states, driven by a scripted native
// side, and the login object's fall-back from the automatic login.
#include "BridgeTestWorld.h"

#include "host/Host.h"
#include "host/SceneObject.h"
#include "platform/ChannelManagerImpl.h"
#include "platform/NimbusCallbackType.h"

using namespace QuillFrameWork;
using namespace QuillTest;
using nlohmann::json;

namespace {

// Drives the account manager frame by frame and checks the states it publishes as statics. A
// manager call puts commands into the fake native side, the test answers one or emits an event,
// and frame() lets the manager act on it. An answer needs its command to be there first, so the
// helpers step a frame between stages. The states outlive a manager object, so SetUp and TearDown
// both forget them around each test.
class ChannelManagerTest : public BridgeTestWorld {
protected:
    void SetUp() override {
        BridgeTestWorld::SetUp();
        // A destroyed manager leaves m_destroyed set and Instance() then returns null, so the
        // statics are cleared before the manager is asked for.
        ChannelManager::forget();
        manager = ChannelManager::Instance();
        ASSERT_NE(manager, nullptr);
    }
    void TearDown() override {
        ChannelManager::forget();
        BridgeTestWorld::TearDown();
    }
    void frame() { host.step(1.f / 60.f); }
    void initialise() {
        manager->InitAccountSDK();
        json config = {{"channel", "desktop"}, {"lumenSdkConfig", {{"clientId", "c"}}}};
        // Events travel on the channel that setCallback opened, so InitAccountSDK() has to run
        // first. Without it emit() finds no command to answer and returns false, which goes
        // unchecked here.
        native->emit(NimbusEvent::Initialised, &config);
        frame();
        native->answer("getSDKVersionName", {0, "", "9.9"});
        frame();
    }
    // The service's whole login for user id: answer, synchronisation, event 0.
    void serviceLogsIn(const char* method, const std::string& id) {
        json user = {{"user", {{"userId", id}, {"token", {{"kid", "kid-" + id}, {"macKey", "SECRET"}}}}}};
        native->answerContent(method, user);
        frame();
        // loginSync goes out while the frame above handles the login answer; answered any earlier,
        // it would find no command and the answer would be lost.
        native->answerContent("loginSync", json{{"sessionToken", "SECRET-S"}});
        frame();
        native->emit(NimbusEvent::LoginSucceeded, &user);
        frame();
    }

    QuillHost::Host host;
    ChannelManager* manager = nullptr;
};

TEST_F(ChannelManagerTest, TheManagerLivesOnAPersistentObjectUntilItIsDestroyed) {
    EXPECT_EQ(manager->owner().name(), "GameChannel");
    EXPECT_EQ(ChannelManager::Instance(), manager);
    EXPECT_EQ(ChannelManager::initState, ChannelSkdInitState::None);
    manager->owner().destroy();
    frame();
    EXPECT_TRUE(ChannelManager::m_destroyed);
    EXPECT_EQ(ChannelManager::Instance(), nullptr) << "no new manager after the old one went";
}

TEST_F(ChannelManagerTest, InitialisationSucceedsOnceAndAfterThatSendsNothing) {
    initialise();
    EXPECT_EQ(ChannelManager::initState, ChannelSkdInitState::Success);
    EXPECT_EQ(ChannelManager::versionName, "9.9");
    EXPECT_EQ(ChannelManager::logText, "版本号：9.9");
    // The event's config carries the id "c", so eighteen characters cannot come from there.
    // Checking the length alone lets the settings change the id.
    EXPECT_EQ(native->last("initSDK")->command.text("clientId").size(), 18u) << "the client id comes from the settings";
    size_t sent = native->sent.size();
    manager->InitAccountSDK();
    EXPECT_EQ(native->sent.size(), sent);
}

TEST_F(ChannelManagerTest, AFailedInitialisationCanBeRetried) {
    manager->InitAccountSDK();
    EXPECT_EQ(ChannelManager::initState, ChannelSkdInitState::Init);
    native->emit(NimbusEvent::InitFailed, nullptr, "no");
    frame();
    EXPECT_EQ(ChannelManager::initState, ChannelSkdInitState::Fail);
    EXPECT_TRUE(logged("初始化失败"));
    manager->InitAccountSDK();
    EXPECT_EQ(ChannelManager::initState, ChannelSkdInitState::Init);
    EXPECT_EQ(native->count("initSDK"), 2);
}

TEST_F(ChannelManagerTest, AServiceThatNeverAnswersCountsAsFailedAfterTheTimeOut) {
    manager->InitAccountSDK();
    // 60 * 11 = 660 frames of 1/60 s make about 11 s of game time, which must stay longer than the
    // manager's time-out.
    for (int i = 0; i < 60 * 11; ++i) frame();
    EXPECT_EQ(ChannelManager::initState, ChannelSkdInitState::Fail);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "did not answer its start"));
    // The start that timed out is repeated with answers this time, because the login's own
    // time-out is tested from an initialised manager.
    initialise();
    manager->Login(0);
    for (int i = 0; i < 60 * 11; ++i) frame();
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Fail);
}

TEST_F(ChannelManagerTest, TheAutomaticLoginFirstThenTheNormalOne) {
    initialise();
    EXPECT_FALSE(manager->Login(0));
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Login);
    EXPECT_EQ(native->last("loginByType")->command.text("loginType"), "Default");
    // The bridge result is a success here, code 0 with content; it is the error object inside the
    // content that fails the automatic login and brings on the normal one.
    native->answerContent("loginByType", json{{"error", {{"code", 4}, {"error_msg", "none saved"}}}});
    frame();
    EXPECT_TRUE(logged("自动登陆失败"));
    ASSERT_EQ(native->count("login"), 1);
    serviceLogsIn("login", "u1");
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Success);
    EXPECT_TRUE(manager->checkIsLoginIn());
    EXPECT_EQ(ChannelManager::userId, "u1");
    EXPECT_EQ(ChannelManager::userTokenKid, "kid-u1");
    EXPECT_TRUE(logged("userId：u1"));
    EXPECT_EQ(native->methods().back(), "enterGame");
    // One search covers both the macKey and the session token, as "SECRET" is also the start of
    // "SECRET-S".
    EXPECT_FALSE(logged("SECRET"));
}

TEST_F(ChannelManagerTest, BothLoginsFailingFailTheLogin) {
    initialise();
    manager->Login(0);
    // Code 1 with empty content fails in the bridge result itself, unlike an error object in the
    // content, yet it leads to the same fall-back: a login command is waiting to be answered next.
    native->answer("loginByType", {1, "down", ""});
    frame();
    native->answer("login", {1, "down", ""});
    frame();
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Fail);
    EXPECT_TRUE(logged("normal登陆失败"));
    EXPECT_TRUE(logged("LumenChina登陆失败"));
    // A new login from the failure.
    manager->Login(0);
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Login);
}

TEST_F(ChannelManagerTest, ASwitchOfAccountLogsOutAndWaitsForANewLogin) {
    initialise();
    manager->Login(0);
    serviceLogsIn("loginByType", "u1");
    ASSERT_TRUE(manager->checkIsLoginIn());
    native->emit(static_cast<int>(NimbusCallbackType::SwitchAccount));
    frame();
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Login);
    EXPECT_FALSE(manager->checkIsLoginIn());
    EXPECT_EQ(ChannelManager::logText, "回调：SwitchAccount");
    EXPECT_EQ(native->methods().back(), "logout");
    // Nobody waits for it: no time-out turns it into a failure.
    for (int i = 0; i < 60 * 11; ++i) frame();
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Login);
}

TEST_F(ChannelManagerTest, WhatThePlatformLacksIsSaidInTheLog) {
    EXPECT_FALSE(manager->GetSupportedThirdType());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "GameSDK: not supported on this platform"));
    ChannelManager::NotSupported("Share");
    EXPECT_TRUE(log.contains(LogLevel::Warning, "GameSDK: Share feature is not supported on this platform"));
    EXPECT_EQ(manager->getAgeRange(), 18);
    // InitAccountSDK() was not called in this test, so this answer does not depend on initState
    // having reached Success.
    EXPECT_TRUE(manager->checkIsInitialized());
    manager->ExitGame();
    EXPECT_EQ(native->methods().back(), "leaveGame");
}

} // namespace
