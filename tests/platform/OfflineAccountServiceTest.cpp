// The desktop's account service answers the bridge like a native one: a
// frame later, with a guest account kept in the data folder (mode 0600)
// once the player agreed, and with the failures its settings ask for.
#include "OfflineServiceWorld.h"

#include "platform/NimbusCallbackType.h"

#include <sys/stat.h>

using namespace QuillFrameWork;
using namespace QuillTest;

namespace {

// Runs the facades against the desktop's account service instead of a scripted one, so commands,
// answers and events make the whole round trip. The helpers register recording callbacks, settle()
// lets the outstanding answers arrive, and the lists are then compared. What the service does
// depends on its settings and on the guest file in its folder, which outlives a restart. A
// restarted service needs its event channel opened again before a login can report success.
class OfflineAccountServiceTest : public OfflineServiceWorld {
protected:
    void openChannel() {
        NimbusCommon::Instance().SetBridgeCallBack([this](int type, const std::string&) { events.push_back(type); });
    }
    void init() {
        NimbusCommon::Instance().InitSDK("quilldesk000000001", 0, [this](bool ok) { inits.push_back(ok); });
    }
    void login(bool byType) {
        auto ok = [this](const NimbusUser& u) { users.push_back(u.userId); };
        auto fail = [this](int code, const std::string&) { errors.push_back(code); };
        if (byType) NimbusAccount::Instance().LoginByType(LoginType::Default, ok, fail);
        else NimbusAccount::Instance().Login(ok, fail);
    }
    std::vector<int> events, errors;
    std::vector<bool> inits;
    std::vector<std::string> users;
};

TEST_F(OfflineAccountServiceTest, AnswersArriveOnALaterFrameNeverInsideTheCall) {
    openChannel();
    init();
    std::string version;
    NimbusCommon::Instance().GetSDKVersionName([&](const std::string& v) { version = v; });
    EXPECT_TRUE(inits.empty());
    EXPECT_TRUE(version.empty());
    // The answers are already waiting in the bridge, which shows that the empty results above come
    // from the delay and not from a missing reply.
    EXPECT_GT(EngineBridge::instance().pendingCount(), 0u);
    settle();
    EXPECT_EQ(inits, std::vector<bool>{true});
    // rfind with position 0 can match at the start alone, so this tests a prefix and leaves the
    // version after it open.
    EXPECT_EQ(version.rfind("quill-offline ", 0), 0u);
}

TEST_F(OfflineAccountServiceTest, TheFirstLoginWaitsForTheAgreementThenLaterStartsLogInByThemselves) {
    openChannel();
    init();
    login(true);
    settle();
    EXPECT_EQ(errors, std::vector<int>{OfflineAccountService::NoSavedAccount});
    login(false);
    settle();
    EXPECT_EQ(errors.back(), OfflineAccountService::AgreementNeeded);
    // A refused login must leave nothing on disk, or the next automatic login would find an
    // account the player had not agreed to.
    EXPECT_FALSE(std::filesystem::exists(guestFile()));

    NimbusAccount::Instance().AgreeProtocol();
    login(false);
    settle();
    ASSERT_EQ(users.size(), 1u);
    std::string guest = users[0];
    EXPECT_EQ(guest.rfind("guest-", 0), 0u);
    // The initialisation event went to its own callback, so the agreement is the first event that
    // the game's handler sees.
    EXPECT_EQ(events.front(), static_cast<int>(NimbusCallbackType::AgreeProtocol));
    EXPECT_EQ(service->count("loginSync"), 1);
    EXPECT_EQ(service->count("startUpAntiAddiction"), 1);
    EXPECT_EQ(LumenCloud::instance().currentUser()->sessionToken, service->session()->sessionToken);
    struct stat st {};
    ASSERT_EQ(::stat(guestFile().c_str(), &st), 0);
    // The mask strips the file-type bits from st_mode; what remains must be read and write for the
    // owner and nothing for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // The next start: the automatic login finds the same guest.
    startService();
    users.clear();
    errors.clear();
    openChannel();
    login(true);
    settle();
    EXPECT_EQ(users, std::vector<std::string>{guest});
    EXPECT_TRUE(errors.empty());
}

TEST_F(OfflineAccountServiceTest, EachFaultSettingFailsItsStep) {
    struct Case {
        const char* fault;
        std::vector<bool> inits;
        std::vector<int> errors;
    };
    // The init fault touches the start alone, so the two logins fail for their usual reasons, no
    // saved account and then no agreement. The login and cancel faults leave the start working and
    // fail both logins with -1 or -2. The silent fault reports nothing, so all lists stay empty.
    const Case cases[] = {
        {"init", {false}, {OfflineAccountService::NoSavedAccount, OfflineAccountService::AgreementNeeded}},
        {"login", {true}, {-1, -1}},
        {"cancel", {true}, {-2, -2}},
        {"silent", {}, {}},
    };
    for (const Case& c : cases) {
        startService();
        inits.clear();
        errors.clear();
        users.clear();
        // Written after the service has started, so the settings must be read when commands arrive
        // and not once at the start.
        writeSettings(std::string(R"({"fault": ")") + c.fault + R"("})");
        openChannel();
        init();
        login(true); // the automatic login, then the normal one
        settle();
        login(false);
        settle();
        EXPECT_EQ(inits, c.inits) << c.fault;
        EXPECT_EQ(errors, c.errors) << c.fault;
        EXPECT_TRUE(users.empty());
    }
    // Cleared, the same service works again.
    clearSettings();
    // The service is not restarted here: the new settings alone lift the fault, and "agreed" takes
    // the place of an AgreeProtocol() call.
    writeSettings(R"({"agreed": true})");
    inits.clear();
    init();
    login(false);
    settle();
    EXPECT_EQ(inits, std::vector<bool>{true});
    EXPECT_EQ(users.size(), 1u);
}

TEST_F(OfflineAccountServiceTest, UnreadableSettingsAreWarnedAboutAndMeanNoFault) {
    // The first text cannot be parsed; the second is sound JSON that names an unknown fault. Both
    // leave the start working.
    for (const char* text : {"{not json", R"({"fault": "explode"})"}) {
        writeSettings(text);
        inits.clear();
        openChannel();
        init();
        settle();
        EXPECT_EQ(inits, std::vector<bool>{true}) << text;
    }
    EXPECT_TRUE(log.contains(LogLevel::Warning, "not a JSON object"));
    EXPECT_TRUE(log.contains(LogLevel::Warning, "no fault is called \"explode\""));
}

TEST_F(OfflineAccountServiceTest, ABrokenGuestFileIsKeptAsideAndANewGuestMade) {
    // The temporary stream closes at the end of this statement, so the broken text is on disk
    // before the service looks for a guest.
    std::ofstream(guestFile()) << "{ broken";
    writeSettings(R"({"agreed": true})");
    openChannel();
    login(true);
    settle();
    login(false);
    settle();
    // One user after two logins: the automatic one does not create a guest, the normal one does.
    ASSERT_EQ(users.size(), 1u);
    bool keptAside = false;
    for (const auto& entry : std::filesystem::directory_iterator(folderPath))
        keptAside |= entry.path().filename().string().rfind("GuestAccount.bad-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

TEST_F(OfflineAccountServiceTest, LogoutEndsTheSessionAndSaysSo) {
    writeSettings(R"({"agreed": true})");
    openChannel();
    login(false);
    settle();
    NimbusAccount::Instance().Logout();
    settle();
    EXPECT_FALSE(service->session());
    EXPECT_EQ(events.back(), static_cast<int>(NimbusCallbackType::LogoutSucceed));
    NimbusCommon::Instance().EnterGame();
    // No settle() is needed, because the service changes this state inside the call and the
    // command expects no answer.
    EXPECT_TRUE(service->playing());
    NimbusCommon::Instance().LeaveGame();
    EXPECT_FALSE(service->playing());
}

} // namespace
