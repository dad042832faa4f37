// The login on the way to the start screen, through the account manager,
// the bridge and the desktop's offline account service, as the game runs
// it: the first start asks for the agreement, later starts log in by
// themselves, every fault of the service ends in a window that takes input,
// and retrying works once the fault is gone. No token ever reaches a log
// line, the screen or a file outside the guest account.
#include "support/FightTestWorld.h"

#include "platform/BridgeTestWorld.h"

#include "core/Debuger.h"
#include "game/ChannelAccountService.h"
#include "game/GameStartServices.h"
#include "host/AppServices.h"
#include "host/Button.h"
#include "host/DataFolder.h"
#include "host/Host.h"
#include "host/SceneObject.h"
#include "host/Text.h"
#include "host/Toggle.h"
#include "platform/ChannelManager.h"
#include "platform/LoginFailure_SDK.h"
#include "platform/LoginUI.h"
#include "platform/OfflineAccountService.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace FlowTest {
namespace {

using namespace QuillFrameWork;
namespace fs = std::filesystem;
using S = GameStartStatus;

class LoginFlowTest : public FightTestWorld {
protected:
    void SetUp() override {
        FightTestWorld::SetUp();
        fs::copy_file(fs::path(QUILL_SOURCE_RESOURCES) / "Data" / "LoginSettings.json",
                      root_ / "res" / "Data" / "LoginSettings.json");
        // A short wait for answers keeps the silent service's test quick.
        std::ofstream(root_ / "res" / "Data" / "LoginSettings.json", std::ios::trunc)
            << R"({"clientId": "quilldesk000000001", "userAgreementUrl": "https://example.com/agreement",
                  "privacyPolicyUrl": "https://example.com/privacy", "answerTimeoutSeconds": 2})";
    }
    void TearDown() override {
        FightTestWorld::TearDown();
        EngineBridge::instance().setNativeSide(nullptr);
        QuillTest::resetAccountBridge();
    }
    // A start of the desktop game: a fresh bridge to the offline service.
    void startGame() {
        GameSession::Options options = optionsFor(LanguageType::EN);
        options.waitForStartScreen = false;
        options.beforeStartUp = [this] {
            QuillTest::resetAccountBridge();
            service = std::make_shared<OfflineAccountService>(QuillHost::DataFolder::instance());
            EngineBridge::instance().setNativeSide(service);
            GameStartServices::setAccount(std::make_unique<ChannelAccountService>());
        };
        start(std::move(options));
    }
    int state() { return session().gameStart()->baseState(); }
    int runUntilState(int wanted, int maxFrames = 600) {
        return runUntil([&] { return state() == wanted; }, maxFrames);
    }
    QuillHost::SceneObject* window(EnumUIType type) { return UIManager::Instance().getUIObject(type); }
    template <class W>
    W* openWindow(EnumUIType type) {
        QuillHost::SceneObject* w = window(type);
        return w && !w->isDestroyed() ? w->getComponent<W>() : nullptr;
    }
    void click(EnumUIType type, const char* path) {
        QuillHost::SceneObject* w = window(type);
        ASSERT_NE(w, nullptr);
        QuillHost::SceneObject* b = w->find(path);
        ASSERT_NE(b, nullptr) << path;
        b->getComponent<QuillHost::Button>()->onClick.invoke();
        runFrames(2);
    }
    void runFrames(int n) { runUntil([] { return false; }, n); }
    void writeFault(const std::string& json) const {
        std::ofstream(root_ / "data" / OfflineServiceSettings::FileName, std::ios::trunc) << json;
    }
    void clearFault() const { fs::remove(root_ / "data" / OfflineServiceSettings::FileName); }
    // The first start's agreement: tick the box, press start.
    void agreeAndStart() {
        LoginUI* login = openWindow<LoginUI>(EnumUIType::LoginUI);
        ASSERT_NE(login, nullptr);
        ASSERT_NE(login->toggle, nullptr);
        login->toggle->setIsOn(true);
        click(EnumUIType::LoginUI, "btns/pt2");
    }

    std::shared_ptr<OfflineAccountService> service;
};

TEST_F(LoginFlowTest, TheFirstStartAsksForTheAgreementAndLaterStartsLogInByThemselves) {
    startGame();
    ASSERT_GE(runUntilState(S::SDKLoginFail), 0);
    runFrames(30);
    ASSERT_NE(openWindow<LoginUI>(EnumUIType::LoginUI), nullptr);

    // Start without the tick: only the reminder.
    click(EnumUIType::LoginUI, "btns/pt2");
    EXPECT_NE(window(EnumUIType::PopupUI), nullptr);
    runFrames(30);
    EXPECT_EQ(state(), S::SDKLoginFail);
    EXPECT_EQ(service->count("agreeProtocol"), 0);

    agreeAndStart();
    ASSERT_GE(runUntilState(S::Education), 0);
    EXPECT_EQ(ChannelManager::loginState, ChannelSkdLoginState::Success);
    EXPECT_EQ(ChannelManager::userId.rfind("guest-", 0), 0u);
    EXPECT_FALSE(ChannelManager::userTokenKid.empty());
    EXPECT_TRUE(service->playing()) << "a login tells the service that play goes on";
    struct stat st {};
    ASSERT_EQ(::stat((root_ / "data" / GuestAccount::FileName).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::string guest = ChannelManager::userId;

    stop();
    startGame();
    std::vector<int> states;
    runUntil([&] {
        states.push_back(state());
        return state() == S::Education;
    });
    EXPECT_EQ(state(), S::Education);
    EXPECT_EQ(std::count(states.begin(), states.end(), S::SDKLoginFail), 0) << "no login window the second time";
    EXPECT_EQ(ChannelManager::userId, guest);
}

TEST_F(LoginFlowTest, EveryFaultEndsInAWindowAndRetryingWorksOnceItIsGone) {
    struct Case {
        const char* fault;
        int failState;
        EnumUIType window;
    };
    const Case cases[] = {
        {"init", S::SDKInitFail, EnumUIType::LoginFailure_SDK},
        {"login", S::SDKLoginFail, EnumUIType::LoginUI},
        {"cancel", S::SDKLoginFail, EnumUIType::LoginUI},
        {"silent", S::SDKInitFail, EnumUIType::LoginFailure_SDK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        fs::remove_all(root_ / "data");
        fs::create_directory(root_ / "data");
        writeFault(std::string(R"({"fault": ")") + c.fault + "\"}");
        startGame();
        ASSERT_GE(runUntilState(c.failState, 600), 0);
        QuillHost::SceneObject* w = window(c.window);
        ASSERT_NE(w, nullptr);
        runFrames(30);
        EXPECT_TRUE(w->getComponent<BaseUI>()->UIReady) << "the window takes input";

        // Retrying with the fault still set fails again, and shows the window again.
        if (c.window == EnumUIType::LoginFailure_SDK) click(c.window, "UIbox/Btn1");
        else agreeAndStart();
        ASSERT_GE(runUntil([&] { return state() == c.failState && window(c.window); }, 600), 0);
        runFrames(30);

        clearFault();
        if (c.window == EnumUIType::LoginFailure_SDK) {
            click(c.window, "UIbox/Btn1");
            // A first start: the login window's agreement comes next.
            ASSERT_GE(runUntilState(S::SDKLoginFail), 0);
            runFrames(30);
        }
        agreeAndStart();
        EXPECT_GE(runUntilState(S::Education), 0);
        stop();
    }
}

TEST_F(LoginFlowTest, TheFailureWindowsQuitButtonQuitsTheGame) {
    writeFault(R"({"fault": "init"})");
    startGame();
    ASSERT_GE(runUntilState(S::SDKInitFail), 0);
    runFrames(30);
    QuillHost::AppServices::instance().clearQuitRequest();
    click(EnumUIType::LoginFailure_SDK, "UIbox/Btn2");
    EXPECT_TRUE(QuillHost::AppServices::instance().quitRequested());
    QuillHost::AppServices::instance().clearQuitRequest();
}

// Every text on the screen, for the secrets check.
void collectTexts(const QuillHost::SceneObject& o, std::string& out) {
    if (auto* t = o.getComponent<QuillHost::Text>()) out += t->text() + "\n";
    for (int i = 0; i < o.childCount(); ++i) collectTexts(*o.child(i), out);
}

TEST_F(LoginFlowTest, NoTokenReachesALogLineTheScreenOrAFileOutsideTheGuestAccount) {
    LogCapture log;
    std::string screen;
    auto lookAtScreen = [&] {
        for (QuillHost::SceneObject* root : QuillHost::Host::current()->rootsInDrawOrder()) collectTexts(*root, screen);
    };
    for (const char* fault : {"init", "login", "cancel", "silent"}) {
        writeFault(std::string(R"({"fault": ")") + fault + "\"}");
        startGame();
        runUntil([&] { return state() == S::SDKInitFail || state() == S::SDKLoginFail; }, 600);
        runFrames(30);
        lookAtScreen();
        stop();
    }
    clearFault();
    startGame();
    ASSERT_GE(runUntilState(S::SDKLoginFail), 0);
    runFrames(30);
    agreeAndStart();
    ASSERT_GE(runUntilState(S::Education), 0);
    lookAtScreen();
    // A second start: the automatic login and its synchronisation.
    stop();
    startGame();
    ASSERT_GE(runUntilState(S::Education), 0);
    lookAtScreen();
    ASSERT_TRUE(service->session());
    std::vector<std::string> secrets = {service->session()->sessionToken, service->session()->user.token.macKey,
                                        LumenBootstrap::instance().options().clientToken};
    stop();
    Debuger::flush();

    for (const std::string& secret : secrets) {
        ASSERT_GE(secret.size(), 16u);
        for (const LogLine& line : log.lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
        EXPECT_EQ(screen.find(secret), std::string::npos);
        // What the game wrote: its data folder and its log file.
        std::vector<fs::path> files = {Debuger::logFilePath()};
        for (const auto& entry : fs::recursive_directory_iterator(root_ / "data"))
            if (entry.is_regular_file() && entry.path().filename().string().rfind(GuestAccount::FileName, 0) != 0)
                files.push_back(entry.path()); // the guest account is the one place for them
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(content.find(secret), std::string::npos) << file;
        }
    }
    // The guest account does hold them, so the scan looked at real values.
    std::ifstream in(root_ / "data" / GuestAccount::FileName);
    std::string guest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(guest.find(secrets[0]), std::string::npos);
}

} // namespace
} // namespace FlowTest
