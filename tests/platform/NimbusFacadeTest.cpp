// The two facades send the commands the service knows, and the event
// channel turns each event type into the right call.
#include "BridgeTestWorld.h"

#include "platform/NimbusCallbackType.h"
#include "platform/NimbusServices.h"

using namespace QuillFrameWork;
using namespace QuillTest;
using nlohmann::json;

namespace {

// Checks both directions of the account bridge: which command each facade call sends, and what
// each answer or event does to callbacks, cloud user and log. A test calls a facade, answers the
// recorded command through the fake native side, then delivers so that the handlers run. Login
// answers and login events are separate paths: a good answer leads to synchronisation and the
// compliance start, while the success callback waits for the event. The recorders are members that
// the callbacks append to, so table tests clear them before each case.
class NimbusFacadeTest : public BridgeTestWorld {
protected:
    // The event channel open, with the game's handler recording.
    void openChannel() {
        // Records what is passed on to the game. Login and initialisation events are consumed by
        // their own callbacks, so several tests expect this list to stay empty.
        NimbusCommon::Instance().SetBridgeCallBack(
            [this](int type, const std::string& msg) { events.push_back({type, msg}); });
    }
    // Either callback may run, so a test can check that exactly one list grew, or neither when the
    // login is still waiting.
    void startLogin() {
        NimbusAccount::Instance().Login([this](const NimbusUser& u) { users.push_back(u.userId); },
                                        [this](int code, const std::string& msg) { errors.push_back({code, msg}); });
    }
    // The macKey is a marker: tests search the log for "SECRET" to prove that the token's key is
    // not written there.
    static json userJson(const std::string& id) {
        return {{"user", {{"userId", id}, {"token", {{"kid", "kid-1"}, {"macKey", "SECRET-MAC"}}}}}};
    }
    std::vector<std::pair<int, std::string>> events, errors;
    std::vector<std::string> users;
};

// Nothing is delivered in this test, so the null callbacks are not exercised, only the commands
// that go out.
TEST_F(NimbusFacadeTest, EveryOperationSendsItsCommand) {
    struct Case {
        std::function<void()> call;
        const char* service;
        const char* method;
        bool expectsAnswer;
    };
    const char* core = NimbusServices::Core;
    const char* login = NimbusServices::Login;
    NimbusCommon& common = NimbusCommon::Instance();
    NimbusAccount& account = NimbusAccount::Instance();
    const Case cases[] = {
        {[&] { common.InitSDK("abcdefghijklmnopqr", 0, nullptr); }, core, "initSDK", false},
        {[&] { common.SetBridgeCallBack(nullptr); }, core, "setCallback", true},
        {[&] { common.GetSDKVersionName(nullptr); }, core, "getSDKVersionName", true},
        {[&] { common.EnterGame(); }, core, "enterGame", false},
        {[&] { common.LeaveGame(); }, core, "leaveGame", false},
        {[&] { common.ShowLoading(); }, core, "showLoading", false},
        {[&] { common.HideLoading(); }, core, "hideLoading", false},
        {[&] { common.GetDid(nullptr); }, core, "getDid", true},
        {[&] { account.Login(nullptr, nullptr); }, login, "login", true},
        {[&] { account.LoginByType(LoginType::Guest, nullptr, nullptr); }, login, "loginByType", true},
        {[&] { account.Logout(); }, login, "logout", false},
        {[&] { account.AgreeProtocol(); }, login, "agreeProtocol", false},
    };
    for (const Case& c : cases) {
        c.call();
        // Read straight after the call, so the command under test has to be the last one that the
        // call sends.
        const FakeNativeSide::Sent& s = native->sent.back();
        EXPECT_EQ(s.command.service, c.service) << c.method;
        EXPECT_EQ(s.command.method, c.method);
        EXPECT_EQ(s.command.expectsAnswer, c.expectsAnswer) << c.method;
    }
    EXPECT_EQ(native->last("initSDK")->command.text("clientId"), "abcdefghijklmnopqr");
    EXPECT_EQ(native->last("initSDK")->command.arguments.at("orientation").toInt(-1), 0);
    EXPECT_EQ(native->last("loginByType")->command.text("loginType"), "Guest");
    // Each service registered once, before its first command.
    ASSERT_EQ(native->registrations.size(), 2u);
    // The order follows the table: its first eight cases use the core service and the last four
    // the login service.
    EXPECT_EQ(native->registrations[0].service, core);
    EXPECT_EQ(native->registrations[1].service, login);
}

// Failures come through the same text callback as a prefix plus the bridge's message, so a caller
// has to tell them from a real answer by the text.
TEST_F(NimbusFacadeTest, TextAnswersNameTheFailure) {
    std::vector<std::string> got;
    NimbusCommon::Instance().GetSDKVersionName([&](const std::string& t) { got.push_back(t); });
    NimbusCommon::Instance().GetDid([&](const std::string& t) { got.push_back(t); });
    native->answer("getSDKVersionName", {0, "", "1.2.3"});
    native->answer("getDid", {7, "no device", ""});
    deliver();
    EXPECT_EQ(got, (std::vector<std::string>{"1.2.3", "getDid Failed:no device"}));
    NimbusCommon::Instance().GetSDKVersionName([&](const std::string& t) { got.push_back(t); });
    // Code 0 with empty content still counts as a failure, so "empty" is reported as the reason.
    native->answer("getSDKVersionName", {0, "empty", ""});
    deliver();
    EXPECT_EQ(got.back(), "GetVersionName Failed:empty");
}

// Event 0 succeeds only if its result holds a user with an id; with the id or the whole result
// missing, the login fails with -1. Event 1 also gives -1 but with the event's own message, and
// event 2 gives -2 for a cancelled login.
TEST_F(NimbusFacadeTest, LoginEventsEndTheCurrentLogin) {
    struct Case {
        int type;
        json result;
        std::string errorMsg;
        std::vector<std::string> users;
        std::vector<std::pair<int, std::string>> errors;
        const char* errorLine;
    };
    const Case cases[] = {
        {0, userJson("u7"), "", {"u7"}, {}, nullptr},
        {0, json{{"user", {{"name", "no id"}}}}, "", {}, {{-1, "用户信息解析失败"}}, nullptr},
        {0, json(nullptr), "", {}, {{-1, "用户信息解析失败"}}, nullptr},
        {1, json(nullptr), "network down", {}, {{-1, "network down"}}, "登录化失败callback：network down"},
        {2, json(nullptr), "", {}, {{-2, "登录取消"}}, nullptr},
    };
    openChannel();
    for (const Case& c : cases) {
        users.clear();
        errors.clear();
        // The "result: 0" line is expected from each case, so a line left by the case before must
        // not satisfy the check.
        log.clear();
        startLogin();
        // A null pointer leaves the "result" key out of the event altogether, which is not the
        // same as sending it with a null value.
        native->emit(c.type, c.result.is_null() ? nullptr : &c.result, c.errorMsg);
        deliverAnsweringDid();
        EXPECT_EQ(users, c.users) << c.type;
        EXPECT_EQ(errors, c.errors) << c.type;
        if (c.errorLine) {
            EXPECT_TRUE(loggedError(c.errorLine)) << c.type;
        }
        EXPECT_TRUE(logged("NimbusSDK setCallback result: 0"));
        EXPECT_TRUE(events.empty());
    }
    // Set by the first case; the four failing cases after it leave the user id as it was.
    EXPECT_EQ(NimbusTool::userId(), "u7");
}

TEST_F(NimbusFacadeTest, OtherEventsReachTheGameAndLogoutsLeaveTheCloud) {
    openChannel();
    for (int type : {3, 4, 5, 8, 9, 10, 42}) {
        // Saved again in each round because types 3 and 4 log the cloud out, and the next type
        // needs a user to keep.
        LumenCloud::instance().saveLocally({"_User", "u1", "tok"});
        native->emit(type, nullptr, "m" + std::to_string(type));
        deliver();
        // Type 42 has no name, yet it is passed on with its message like the others.
        EXPECT_EQ(events.back(), std::make_pair(type, "m" + std::to_string(type)));
        bool loggedOut = LumenCloud::instance().currentUser() == nullptr;
        EXPECT_EQ(loggedOut, type == 3 || type == 4) << type;
    }
    EXPECT_EQ(callbackTypeName(4), "SwitchAccount");
    EXPECT_EQ(callbackTypeName(42), "42");
}

TEST_F(NimbusFacadeTest, InitialisationEvents) {
    openChannel();
    std::vector<bool> inits;
    // One registered callback serves all three events of this test, so it is kept after its first
    // use and inits grows to true, false, false.
    NimbusCommon::Instance().InitSDK("abcdefghijklmnopqr", 0, [&](bool ok) { inits.push_back(ok); });
    json config = {{"channel", "desktop"},
                   {"lumenSdkConfig", {{"clientId", "abcdefghijklmnopqr"}, {"clientToken", "SECRET-CLIENT"}, {"serverUrl", "https://s"}}}};
    native->emit(NimbusEvent::Initialised, &config);
    deliver();
    EXPECT_EQ(inits, std::vector<bool>{true});
    // The event itself starts the bootstrap: its options come from lumenSdkConfig, and the
    // analytics channel from the "channel" key beside it.
    EXPECT_TRUE(LumenBootstrap::instance().started());
    EXPECT_EQ(LumenBootstrap::instance().options().clientToken, "SECRET-CLIENT");
    EXPECT_EQ(LumenBootstrap::instance().options().analyticsChannel, "desktop");
    EXPECT_TRUE(logged("LumenBootstrap 初始化成功 clientId:= abcdefghijklmnopqr"));

    native->emit(NimbusEvent::Initialised); // no "result": as a failure
    native->emit(NimbusEvent::InitFailed, nullptr, "offline");
    // Both failures are queued before this delivery and handled in the order they were emitted.
    deliverAnsweringDid();
    EXPECT_EQ(inits, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(logged("LocalConfigInfo 解析失败"));
    EXPECT_TRUE(loggedError("初始化失败callback：offline"));
    EXPECT_FALSE(logged("SECRET-CLIENT"));
    EXPECT_TRUE(events.empty());
}

TEST_F(NimbusFacadeTest, AnEventThatIsNotJsonIsLoggedAndIgnored) {
    openChannel();
    startLogin();
    // Code 0 with content passes as a good bridge result, so the text gets as far as the event
    // parser and is refused there.
    native->answer("setCallback", {0, "", "garbage"});
    deliverAnsweringDid();
    // The login stays open: an unreadable event ends it neither way.
    EXPECT_TRUE(users.empty() && errors.empty() && events.empty());
    EXPECT_TRUE(loggedError("not a JSON object"));
}

// --- login answers --------------------------------------------------------------------------

TEST_F(NimbusFacadeTest, ALoginAnswerThatFailsReachesTheErrorCallback) {
    struct Case {
        bool byType;
        BridgeResult result;
        std::pair<int, std::string> error;
    };
    // A failed bridge result, or an empty one, gives -1 with a fixed text that differs between
    // Login and LoginByType. An error object passes its code and message through, as 77 does,
    // except that code 5 turns into the cancellation -2 and loses its message "x". A user with an
    // empty id and content that is not JSON each give -1 with their own text.
    const Case cases[] = {
        {false, {3, "down", ""}, {-1, "登录失败了"}},
        {true, {3, "down", ""}, {-1, "登录失败"}},
        {false, {0, "", ""}, {-1, "登录失败了"}},
        {false, {0, "", json{{"error", {{"code", 5}, {"error_msg", "x"}}}}.dump()}, {-2, "登录取消"}},
        {true, {0, "", json{{"error", {{"code", 77}, {"error_msg", "banned"}}}}.dump()}, {77, "banned"}},
        {false, {0, "", json{{"user", {{"userId", ""}}}}.dump()}, {-1, "user is null"}},
        {false, {0, "", "not json"}, {-1, "the login answer is not a JSON object"}},
    };
    for (const Case& c : cases) {
        errors.clear();
        auto onError = [this](int code, const std::string& msg) { errors.push_back({code, msg}); };
        if (c.byType) NimbusAccount::Instance().LoginByType(LoginType::Default, nullptr, onError);
        else NimbusAccount::Instance().Login(nullptr, onError);
        native->answer(c.byType ? "loginByType" : "login", c.result);
        deliverAnsweringDid();
        // Stops here if no callback ran, since errors[0] below would read past the end of an empty
        // list.
        ASSERT_EQ(errors.size(), 1u) << c.result.content;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_EQ(native->count("loginSync"), 0);
        EXPECT_TRUE(logged(c.byType ? "LoginByType 方法结果: " + std::to_string(c.result.code)
                                    : "Login 方法结果: " + std::to_string(c.result.code)));
    }
}

TEST_F(NimbusFacadeTest, ALoginWithAUserSynchronisesThenStartsTheComplianceRules) {
    startLogin();
    native->answerContent("login", userJson("u9"));
    deliver();
    EXPECT_TRUE(logged("设置Log userId : u9"));
    EXPECT_TRUE(logged("LoginSync 开始执行"));
    // The answer's user is not yet a finished login: the session token has to be fetched first,
    // with the loading display up meanwhile.
    EXPECT_EQ(native->methods().back(), "loginSync");
    EXPECT_EQ(native->count("showLoading"), 1);
    native->answerContent("loginSync", json{{"sessionToken", "SECRET-SESSION"}});
    deliver();
    ASSERT_NE(LumenCloud::instance().currentUser(), nullptr);
    EXPECT_EQ(LumenCloud::instance().currentUser()->className, "_User");
    EXPECT_EQ(LumenCloud::instance().currentUser()->objectId, "u9");
    EXPECT_EQ(LumenCloud::instance().currentUser()->sessionToken, "SECRET-SESSION");
    EXPECT_EQ(native->count("startUpAntiAddiction"), 1);
    EXPECT_EQ(native->count("hideLoading"), 1);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(users.empty()); // the service reports the login itself (event 0)
    // "SECRET" begins both the macKey and the session token, so this one search covers the two.
    EXPECT_FALSE(logged("SECRET"));
}

// Each failure has its own code: -2 for a token that is empty or missing, -1 for a failed bridge
// result, -3 for content that does not parse. In all of them the loading display goes away, no
// compliance start is sent and the cloud stays without a user.
TEST_F(NimbusFacadeTest, TheSynchronisationsFailures) {
    struct Case {
        BridgeResult answer;
        std::pair<int, std::string> error;
        const char* errorLine;
    };
    const Case cases[] = {
        {{0, "", json{{"sessionToken", ""}}.dump()}, {-2, "sessionToken是空"}, "LoginSync 报错：token 是空！"},
        {{0, "", json{{"other", 1}}.dump()}, {-2, "sessionToken是空"}, "LoginSync 报错：token 是空！"},
        {{9, "refused", ""}, {-1, "解析失败"}, "LoginSync 解析失败: "},
        {{0, "", "[not an object"}, {-3, "登录失败"}, "LoginSync 报错："},
    };
    for (const Case& c : cases) {
        errors.clear();
        // Without this the counts below would add up over the cases and hideLoading would no
        // longer be 1.
        native->sent.clear();
        startLogin();
        native->answerContent("login", userJson("u9"));
        deliver();
        native->answer("loginSync", c.answer);
        // The first case supplies the device id, which is then kept, so the error lines of later
        // cases need no getDid answer.
        deliverAnsweringDid();
        ASSERT_EQ(errors.size(), 1u) << c.answer.content;
        EXPECT_EQ(errors[0], c.error);
        EXPECT_TRUE(loggedError(c.errorLine));
        EXPECT_EQ(native->count("hideLoading"), 1);
        EXPECT_EQ(native->count("startUpAntiAddiction"), 0);
        EXPECT_EQ(LumenCloud::instance().currentUser(), nullptr);
    }
}

// The cloud's user is reused when its objectId equals the userId of the login answer: "u9"
// matches, so the compliance start follows at once without a new session token.
TEST_F(NimbusFacadeTest, TheCloudsOwnUserSkipsTheSynchronisation) {
    LumenCloud::instance().saveLocally({"_User", "u9", "old"});
    startLogin();
    native->answerContent("login", userJson("u9"));
    deliver();
    EXPECT_TRUE(logged("LoginSync 使用local pre user"));
    EXPECT_EQ(native->count("loginSync"), 0);
    EXPECT_EQ(native->count("startUpAntiAddiction"), 1);

    // Another user in the cloud is logged out first.
    LumenCloud::instance().saveLocally({"_User", "someone-else", "old"});
    startLogin();
    native->answerContent("login", userJson("u9"));
    deliver();
    // The new synchronisation is still unanswered, so the cloud has no user at this point: the old
    // one is gone and u9 not yet saved.
    EXPECT_EQ(LumenCloud::instance().currentUser(), nullptr);
    EXPECT_EQ(native->count("loginSync"), 1);
}

TEST_F(NimbusFacadeTest, ANewerLoginReplacesTheCallbacks) {
    openChannel();
    std::vector<std::string> first;
    NimbusAccount::Instance().Login([&](const NimbusUser& u) { first.push_back(u.userId); }, nullptr);
    // Copied on purpose: the next login appends to sent, which may move its elements and leave a
    // reference dangling.
    const FakeNativeSide::Sent olderLogin = native->sent.back();
    startLogin();
    // The older login's answer is stale: no synchronisation for it.
    olderLogin.answer({0, "", userJson("u2").dump()});
    deliver();
    EXPECT_EQ(native->count("loginSync"), 0);
    json user = userJson("u3");
    // The event carries no mark of which login it belongs to; it goes to the callbacks registered
    // last.
    native->emit(NimbusEvent::LoginSucceeded, &user);
    deliver();
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(users, std::vector<std::string>{"u3"});
}

TEST_F(NimbusFacadeTest, LogoutLeavesTheCloudThenTellsTheService) {
    LumenCloud::instance().saveLocally({"_User", "u1", "t"});
    NimbusAccount::Instance().Logout();
    // Nothing was delivered, so the cloud user is already gone when Logout() returns, without
    // waiting for the service.
    EXPECT_EQ(LumenCloud::instance().currentUser(), nullptr);
    EXPECT_EQ(native->methods().back(), "logout");
}

// --- log framing ----------------------------------------------------------------------------

TEST_F(NimbusFacadeTest, LogLinesAreFramedAndErrorsNameTheUserAndDevice) {
    NimbusTool::Log("hello");
    EXPECT_TRUE(logged("\n------------------ NimbusSDK打印信息 ------------------\nhello\n\n"));
    NimbusTool::setUserId("u5");
    NimbusTool::LogError("broke");
    // LogError() sends getDid and holds the line back, so a test that expects an error line has to
    // answer that command and deliver.
    EXPECT_FALSE(loggedError("broke")); // written once the device id is known
    native->answer("getDid", {0, "", "did-8"});
    deliver();
    EXPECT_TRUE(loggedError("\n------------------ NimbusSDK报错 ------------------\nuserId:【u5】,device did:【did-8】。broke"));
    // The device id is kept: the next error is written at once.
    NimbusTool::LogError("again");
    // No delivery comes between the call and this check, which proves that the line did not go
    // through the bridge again.
    EXPECT_TRUE(loggedError("device did:【did-8】。again"));
}

TEST_F(NimbusFacadeTest, AnErrorLineWithoutADeviceIdSaysWhy) {
    NimbusTool::setUserId("u5");
    NimbusTool::LogError("broke");
    native->answer("getDid", {4, "no did", ""});
    deliver();
    // The failed answer's message is appended directly to the text, "broke" + "no did", and the
    // device part is left out. The line is still written, so an unknown device does not swallow
    // the error.
    EXPECT_TRUE(loggedError("userId:【u5】brokeno did"));
}

} // namespace
