/*
 * Sends the service's common commands and sorts what comes back on its event channel.
 * SetBridgeCallBack opens that channel, and onBridgeEvent hands login events to NimbusAccountImpl,
 * initialisation events to the callback stored by InitSDK, and the rest to the game's handler. So
 * without SetBridgeCallBack neither an initialisation nor a successful login is reported to the
 * game. The version and device id requests are answered directly, outside the channel.
 */
#include "platform/NimbusCommonImpl.h"

#include "core/Debuger.h"
#include "platform/EngineBridge.h"
#include "platform/LocalConfigInfo.h"
#include "platform/LumenBootstrap.h"
#include "platform/LumenCloud.h"
#include "platform/NimbusAccountImpl.h"
#include "platform/NimbusCallbackType.h"
#include "platform/NimbusCallbackWrapper.h"
#include "platform/NimbusServices.h"
#include "platform/NimbusTool.h"

namespace QuillFrameWork {

NimbusCommon& NimbusCommon::Instance() { return NimbusCommonImpl::Instance(); }

NimbusCommonImpl& NimbusCommonImpl::Instance() {
    static NimbusCommonImpl instance; // made once, under the language's own lock
    return instance;
}

BridgeCommand NimbusCommonImpl::command(const char* method) const {
    EngineBridge& bridge = EngineBridge::instance();
    // Registered on first use, so no caller needs a separate set-up step before its first command.
    if (!bridge.isRegistered(NimbusServices::Core))
        bridge.registerService(NimbusServices::Core, NimbusServices::CoreInterface, NimbusServices::CoreImplementation);
    BridgeCommand c;
    c.service = NimbusServices::Core;
    c.method = method;
    return c;
}

void NimbusCommonImpl::sendOneTime(const char* method) { EngineBridge::instance().callOneTime(command(method)); }

void NimbusCommonImpl::InitSDK(const std::string& clientID, int orientation, InitCallback callback) {
    // Stored rather than sent along: the command is one-time and has no answer of its own, and the
    // outcome arrives as event 6 or 7.
    initCallback_ = std::move(callback);
    BridgeCommand c = command("initSDK");
    c.arguments["clientId"] = clientID;
    c.arguments["orientation"] = orientation;
    EngineBridge::instance().callOneTime(std::move(c));
}

void NimbusCommonImpl::SetBridgeCallBack(EventHandler callback) {
    // Stored before the channel is opened, so the first event already finds its handler.
    eventHandler_ = std::move(callback);
    EngineBridge::instance().call(command("setCallback"), [this](const BridgeResult& r) { onBridgeEvent(r); });
}

void NimbusCommonImpl::GetSDKVersionName(TextCallback callback) {
    EngineBridge::instance().call(command("getSDKVersionName"), [callback](const BridgeResult& r) {
        if (callback) callback(r.isSuccess() ? r.content : "GetVersionName Failed:" + r.message);
    });
}

void NimbusCommonImpl::EnterGame() { sendOneTime("enterGame"); }
void NimbusCommonImpl::LeaveGame() { sendOneTime("leaveGame"); }
void NimbusCommonImpl::ShowLoading() { sendOneTime("showLoading"); }
void NimbusCommonImpl::HideLoading() { sendOneTime("hideLoading"); }

void NimbusCommonImpl::GetDid(TextCallback callback) {
    requestDid([callback](bool ok, const std::string& value) {
        // Success and failure share one text: a failure with the message "timeout" arrives as
        // "getDid Failed:timeout". Callers that must tell them apart use requestDid.
        if (callback) callback(ok ? value : "getDid Failed:" + value);
    });
}

void NimbusCommonImpl::requestDid(std::function<void(bool, const std::string&)> callback) {
    EngineBridge::instance().call(command("getDid"), [callback](const BridgeResult& r) {
        // The flag says how to read the text: the id when true, the service's error message when
        // false.
        if (callback) callback(r.isSuccess(), r.isSuccess() ? r.content : r.message);
    });
}

void NimbusCommonImpl::onBridgeEvent(const BridgeResult& result) {
    NimbusTool::Log("NimbusSDK setCallback result: " + std::to_string(result.code));
    NimbusCallbackWrapper event;
    // The type inside the content decides what happens; the result's code is only logged. An
    // unreadable event has no type, so it ends here without calling anyone.
    if (!NimbusCallbackWrapper::read(result.content, event)) {
        NimbusTool::LogError("NimbusSDK setCallback: the event is not a JSON object");
        return;
    }
    NimbusAccountImpl& account = NimbusAccountImpl::Instance();
    switch (event.type) {
    case NimbusEvent::LoginSucceeded: {
        // A success without a readable user is turned into failure -1, so the waiting login still
        // gets an answer.
        std::optional<NimbusUser> user = event.hasResult ? NimbusUser::readUser(event.resultDic) : std::nullopt;
        if (user) {
            NimbusTool::setUserId(user->userId);
            account.loginSucceeded(*user);
        } else {
            account.loginFailed(-1, "用户信息解析失败");
        }
        break;
    }
    case NimbusEvent::LoginFailed:
        account.loginFailed(-1, event.errorMsg);
        NimbusTool::LogError("登录化失败callback：" + event.errorMsg);
        break;
    case NimbusEvent::LoginCancelled: account.loginFailed(-2, "登录取消"); break;
    case static_cast<int>(NimbusCallbackType::LogoutSucceed):
    case static_cast<int>(NimbusCallbackType::SwitchAccount):
        // Cleared before the handler runs, so a login started from the handler finds no old user
        // and fetches a new session token.
        LumenCloud::instance().logOut();
        if (eventHandler_) eventHandler_(event.type, event.errorMsg);
        break;
    case NimbusEvent::Initialised:
        // Without a result there is no configuration to start LumenBootstrap with, so this counts
        // as a failed initialisation.
        if (event.hasResult) {
            initialised(event);
        } else {
            NimbusTool::Log("LocalConfigInfo 解析失败");
            initFailed(event.errorMsg);
        }
        break;
    case NimbusEvent::InitFailed: initFailed(event.errorMsg); break;
    default:
        // Other types are passed on as plain numbers, named in NimbusCallbackType or not, so the
        // handler has to cope with unknown ones.
        if (eventHandler_) eventHandler_(event.type, event.errorMsg);
        break;
    }
}

void NimbusCommonImpl::initialised(const NimbusCallbackWrapper& event) {
    LocalConfigInfo info = LocalConfigInfo::read(event.resultDic);
    // Refers into info, which must therefore stay alive down to the last log line.
    const LumenSdkConfig& config = info.lumenSdkConfig;
    LumenBootstrap::Options options;
    // Region and version are not set here and keep their defaults, "China" and an empty text.
    options.clientId = config.clientId;
    options.clientToken = config.clientToken;
    options.serverUrl = config.serverUrl;
    options.analytics = config.enableLumenDB;
    // The analytics channel of the service's own configuration is for
    // Android builds; the desktop reports the service's channel.
    options.analyticsChannel = info.channel;
    // Started before the callback, which can then already read the options.
    LumenBootstrap::instance().start(std::move(options));
    // Called through a copy, since the callback may call InitSDK or reset and so replace the
    // stored one. It is not cleared afterwards: a later initialisation event calls it again.
    if (InitCallback callback = initCallback_) callback(true);
    NimbusTool::Log("LumenBootstrap 初始化成功 clientId:= " + config.clientId);
}

void NimbusCommonImpl::initFailed(const std::string& message) {
    if (InitCallback callback = initCallback_) callback(false);
    NimbusTool::LogError("初始化失败callback：" + message);
}

void NimbusCommonImpl::reset() {
    // The bridge is not told, so events can still arrive; they find these two empty and skip them.
    initCallback_ = nullptr;
    eventHandler_ = nullptr;
}

} // namespace QuillFrameWork
