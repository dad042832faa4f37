/*
 * Runs the service's start and the login as two waits that end in success, failure or time-out.
 * Requests go out through NimbusCommon and LumenLoginObject, and update() delivers the answers and
 * then counts the waiting time. Callbacks that need the manager hold a weak handle and do nothing
 * once it is gone.
 */
#include "platform/ChannelManagerImpl.h"

#include "core/Debuger.h"
#include "host/Host.h"
#include "platform/EngineBridge.h"
#include "platform/LoginSettings.h"
#include "platform/NimbusAccount.h"
#include "platform/NimbusCallbackType.h"
#include "platform/NimbusCommon.h"

#include <cstdio>

namespace QuillFrameWork {

namespace {
// Rounds to whole seconds for the log: 10.f gives "10".
std::string seconds(float s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", s);
    return text;
}
} // namespace

std::optional<std::vector<std::string>> ChannelManagerImpl::GetSupportedThirdType() {
    NotSupported();
    return std::nullopt;
}

void ChannelManagerImpl::InitAccountSDK() {
    // Does nothing after a success; after a failure, or while still waiting, it starts again with
    // the wait at zero.
    if (initState == ChannelSkdInitState::Success) return;
    initState = ChannelSkdInitState::Init;
    initWaited_ = 0.f;
    LoginSettings settings = LoginSettings::read();
    timeout_ = settings.answerTimeoutSeconds;
    auto self = weakAs(this);
    NimbusCommon& common = NimbusCommon::Instance();
    // Set before InitSDK so that events raised during the start already have a receiver.
    common.SetBridgeCallBack([self](int type, const std::string& message) {
        if (ChannelManagerImpl* me = self.get()) me->onServiceEvent(type, message);
    });
    common.InitSDK(settings.clientId, 0, [self](bool ok) {
        ChannelManagerImpl* me = self.get();
        // After a time-out the state is Fail, so a late answer to the start is ignored here.
        if (!me || initState != ChannelSkdInitState::Init) return;
        if (ok) me->InitAccountSDKSuccess();
        else me->InitAccountSDKFail();
    });
}

void ChannelManagerImpl::onServiceEvent(int type, const std::string&) {
    logText = "回调：" + callbackTypeName(type);
    // Other event types only leave their name in logText; a switch of account also logs out and
    // drops the running login.
    if (type == static_cast<int>(NimbusCallbackType::SwitchAccount)) {
        NimbusAccount::Instance().Logout();
        loginState = ChannelSkdLoginState::Login;
        // The game starts no login for it: nothing to wait for.
        login_.reset();
        waitingForLogin_ = false;
    }
}

void ChannelManagerImpl::InitAccountSDKSuccess() {
    // The state stays Init until the version name arrives, so the start's time-out covers this
    // second request too. The callback touches only static fields and needs no handle to the
    // manager.
    NimbusCommon::Instance().GetSDKVersionName([](const std::string& name) {
        logText = "版本号：" + name;
        versionName = name;
        initState = ChannelSkdInitState::Success;
        Debuger::Log(logText);
    });
}

void ChannelManagerImpl::InitAccountSDKFail() {
    initState = ChannelSkdInitState::Fail;
    Debuger::Log("初始化失败");
}

bool ChannelManagerImpl::Login(int) {
    loginState = ChannelSkdLoginState::Login;
    loginWaited_ = 0.f;
    waitingForLogin_ = true;
    // timeout_ is 0 until InitAccountSDK() has run; left so, the first frame with any elapsed time
    // would fail the login.
    if (timeout_ <= 0.f) timeout_ = LoginSettings::read().answerTimeoutSeconds;
    auto self = weakAs(this);
    // Replaces the object of an earlier login, which is destroyed once the new one is built.
    login_ = std::make_unique<LumenLoginObject>(
        [self](const NimbusUser& user) {
            ChannelManagerImpl* me = self.get();
            if (!me) return;
            // Stored before OnLoginSuccessful(), which enters the game and logs userId.
            userId = user.userId;
            userTokenKid = user.token.kid;
            me->OnLoginSuccessful("success");
        },
        [self] {
            if (ChannelManagerImpl* me = self.get()) me->OnLoginFail("fail");
        });
    return false;
}

void ChannelManagerImpl::OnLoginSuccessful(const std::string&) {
    waitingForLogin_ = false;
    loginState = ChannelSkdLoginState::Success;
    EnterGame();
    Debuger::Log("userId：" + userId);
}

void ChannelManagerImpl::OnLoginFail(const std::string&) {
    waitingForLogin_ = false;
    loginState = ChannelSkdLoginState::Fail;
    Debuger::Log("LumenChina登陆失败");
}

void ChannelManagerImpl::EnterGame() { NimbusCommon::Instance().EnterGame(); }
void ChannelManagerImpl::LeaveGame() { NimbusCommon::Instance().LeaveGame(); }

void ChannelManagerImpl::update(float) {
    // Delivered before the time-outs are checked, so an answer already waiting in this frame still
    // counts.
    EngineBridge::instance().dispatchPending();
    // Unscaled time keeps the wait the same length when game time is slowed or paused.
    watchTimeouts(host().time().unscaledDeltaTime());
}

void ChannelManagerImpl::watchTimeouts(float realDt) {
    if (initState == ChannelSkdInitState::Init) {
        initWaited_ += realDt;
        // The limit itself still passes: with 10 s and frames of 0.5 s, the 20th frame reaches
        // 10.0 and the 21st fails.
        if (initWaited_ > timeout_) {
            Debuger::LogWarning("the account service did not answer its start within " + seconds(timeout_) + " s");
            InitAccountSDKFail();
        }
    }
    // Both conditions matter: a switch of account also sets the state to Login, but with no login
    // of the game to time.
    if (waitingForLogin_ && loginState == ChannelSkdLoginState::Login) {
        loginWaited_ += realDt;
        if (loginWaited_ > timeout_) {
            Debuger::LogWarning("the account service did not answer the login within " + seconds(timeout_) + " s");
            login_.reset(); // its late answers go nowhere
            OnLoginFail("timeout");
        }
    }
}

} // namespace QuillFrameWork
