/*
 * Carries a login through the bridge in stages. Login and LoginByType store the callback pair and
 * send a command; the answer is parsed into a user, loginSync fetches a session token for it
 * unless that user is already current, and the compliance start is sent last. None of these stages
 * calls the success callback: that is left to loginSucceeded, which the event channel calls.
 * Failures go through loginFailed. loginNumber_ ties each pending answer to its login.
 */
#include "platform/NimbusAccountImpl.h"

#include "platform/EngineBridge.h"
#include "platform/JsonFields.h"
#include "platform/LumenCloud.h"
#include "platform/NimbusCommon.h"
#include "platform/NimbusServices.h"
#include "platform/NimbusTool.h"

namespace QuillFrameWork {

NimbusAccount& NimbusAccount::Instance() { return NimbusAccountImpl::Instance(); }

NimbusAccountImpl& NimbusAccountImpl::Instance() {
    static NimbusAccountImpl instance;
    return instance;
}

BridgeCommand NimbusAccountImpl::command(const char* method) const {
    EngineBridge& bridge = EngineBridge::instance();
    // Registers the service on first use, because registration has to come before the first
    // command.
    if (!bridge.isRegistered(NimbusServices::Login))
        bridge.registerService(NimbusServices::Login, NimbusServices::LoginInterface,
                               NimbusServices::LoginImplementation);
    BridgeCommand c;
    c.service = NimbusServices::Login;
    c.method = method;
    return c;
}

void NimbusAccountImpl::keepCallbacks(LoginCallback callback, ErrorCallback errorCallback) {
    loginCallback_ = std::move(callback);
    errorCallback_ = std::move(errorCallback);
    // Each new pair gets a new number. If login 1 is still waiting when login 2 starts, the late
    // answer carries 1, differs from 2 and is dropped.
    ++loginNumber_;
}

void NimbusAccountImpl::Login(LoginCallback callback, ErrorCallback errorCallback) {
    keepCallbacks(std::move(callback), std::move(errorCallback));
    unsigned number = loginNumber_;
    EngineBridge::instance().call(command("login"), [this, number](const BridgeResult& r) {
        if (number == loginNumber_) onLoginAnswer(r, false);
    });
}

void NimbusAccountImpl::LoginByType(LoginType type, LoginCallback callback, ErrorCallback errorCallback) {
    keepCallbacks(std::move(callback), std::move(errorCallback));
    unsigned number = loginNumber_;
    BridgeCommand c = command("loginByType");
    c.arguments["loginType"] = loginTypeText(type);
    EngineBridge::instance().call(c, [this, number](const BridgeResult& r) {
        if (number == loginNumber_) onLoginAnswer(r, true);
    });
}

void NimbusAccountImpl::Logout() {
    // Cleared at once, without waiting for the service, so the next loginSync finds no current
    // user and asks for a new token.
    LumenCloud::instance().logOut();
    EngineBridge::instance().callOneTime(command("logout"));
}

void NimbusAccountImpl::AgreeProtocol() { EngineBridge::instance().callOneTime(command("agreeProtocol")); }

void NimbusAccountImpl::loginSucceeded(const NimbusUser& user) {
    // Called through a copy, as in loginFailed, since the callback may replace the pair.
    if (LoginCallback callback = loginCallback_) callback(user);
}

void NimbusAccountImpl::loginFailed(int code, const std::string& message) {
    // A copy: the callback may start the next login, which replaces the pair.
    if (ErrorCallback callback = errorCallback_) callback(code, message);
}

void NimbusAccountImpl::onLoginAnswer(const BridgeResult& result, bool byType) {
    NimbusTool::Log(std::string(byType ? "LoginByType 方法结果: " : "Login 方法结果: ") + std::to_string(result.code));
    if (!result.isSuccess()) {
        // The caller gets -1 here; the service's own code appears only in the log line above.
        loginFailed(-1, byType ? "登录失败" : "登录失败了");
        return;
    }
    loginSync(parseLoginContent(result.content));
}

std::optional<NimbusUser> NimbusAccountImpl::parseLoginContent(const std::string& content) {
    nlohmann::json j = JsonFields::parse(content);
    if (!j.is_object()) {
        std::string why = "the login answer is not a JSON object";
        NimbusTool::LogError("登录失败：" + why);
        loginFailed(-1, why);
        return std::nullopt;
    }
    // Checked before the user is read: a call can succeed on the bridge and still carry a service
    // error. A cancel becomes -2, other errors keep their own code.
    if (JsonFields::member(j, "error")) {
        NimbusError error = NimbusError::read(j);
        if (error.code == NimbusError::CancelledCode) loginFailed(-2, "登录取消");
        else loginFailed(error.code, error.error_msg);
        return std::nullopt;
    }
    NimbusError error;
    std::optional<NimbusUser> user = NimbusUser::readUser(j, &error);
    if (!user) {
        // Without this the login would wait for an answer that never comes.
        loginFailed(error.code, error.error_msg);
        return std::nullopt;
    }
    NimbusTool::setUserId(user->userId);
    NimbusTool::Log("设置Log userId : " + user->userId);
    return user;
}

void NimbusAccountImpl::loginSync(const std::optional<NimbusUser>& user) {
    // An empty user means parseLoginContent has already reported the failure, so it is not
    // reported twice.
    if (!user || !user->hasId()) return;
    LumenCloud& cloud = LumenCloud::instance();
    if (const LumenCloud::User* current = cloud.currentUser()) {
        // The same user keeps the record and token already held, and goes straight to the
        // compliance start with no loading display.
        if (current->objectId == user->userId) {
            NimbusTool::Log("LoginSync 使用local pre user");
            startUpAntiAddiction();
            return;
        }
        // The other user's record goes before the request, so a failed synchronisation cannot
        // leave it current.
        cloud.logOut();
    }
    NimbusTool::Log("LoginSync 开始执行");
    NimbusCommon::Instance().ShowLoading();
    // Taken again for this second request, because another login may start before it is answered.
    unsigned number = loginNumber_;
    std::string userId = user->userId;
    EngineBridge::instance().call(command("loginSync"), [this, number, userId](const BridgeResult& r) {
        if (number == loginNumber_) onLoginSyncAnswer(userId, r);
    });
}

void NimbusAccountImpl::onLoginSyncAnswer(const std::string& userId, const BridgeResult& result) {
    NimbusTool::Log("LoginSync 方法结果: " + std::to_string(result.code));
    // Each way out of this method hides the loading display that loginSync showed; a new early
    // return must do so too.
    if (!result.isSuccess()) {
        NimbusCommon::Instance().HideLoading();
        NimbusTool::LogError("LoginSync 解析失败: ");
        loginFailed(-1, "解析失败");
        return;
    }
    nlohmann::json j = JsonFields::parse(result.content);
    if (!j.is_object()) {
        syncFailed("the answer is not a JSON object");
        return;
    }
    std::string token = JsonFields::text(j, "sessionToken");
    // No record is saved without a token, so a later login of this user synchronises again.
    if (token.empty()) {
        NimbusCommon::Instance().HideLoading();
        NimbusTool::LogError("LoginSync 报错：token 是空！");
        loginFailed(-2, "sessionToken是空");
        return;
    }
    // Saved before the compliance start is sent, so the user is already current when the service
    // reports the login.
    LumenCloud::instance().saveLocally({"_User", userId, std::move(token)});
    startUpAntiAddiction();
    NimbusCommon::Instance().HideLoading();
}

void NimbusAccountImpl::syncFailed(const std::string& why) {
    NimbusCommon::Instance().HideLoading();
    loginFailed(-3, "登录失败");
    NimbusTool::LogError("LoginSync 报错：" + why);
}

void NimbusAccountImpl::startUpAntiAddiction() { EngineBridge::instance().callOneTime(command("startUpAntiAddiction")); }

void NimbusAccountImpl::reset() {
    loginCallback_ = nullptr;
    errorCallback_ = nullptr;
    // Clearing the callbacks alone would let a pending answer go on and save a user; the new
    // number makes it stale.
    ++loginNumber_;
}

} // namespace QuillFrameWork
