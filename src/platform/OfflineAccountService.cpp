/*
 * Answers account bridge commands in process from one guest account kept in the data folder. Every
 * command enters through send, which counts it and, except for "setCallback", reads the test
 * settings afresh. Some commands reply through their own answer; initialisation, agreement,
 * anti-addiction and logout report as events through emit, so "setCallback" has to come first. A
 * login fills session_, which loginSync and "startUpAntiAddiction" read and "logout" clears.
 */
#include "platform/OfflineAccountService.h"

#include "core/Debuger.h"
#include "host/AppServices.h"
#include "host/DataFolder.h"
#include "platform/JsonFields.h"
#include "platform/LocalConfigInfo.h"
#include "platform/NimbusCallbackType.h"

namespace QuillFrameWork {

namespace {
using Fault = OfflineServiceSettings::Fault;
constexpr int kFailedCode = 1;
constexpr int kUnknownMethodCode = 404;

BridgeResult contentResult(const nlohmann::json& content) { return {BridgeResult::SuccessCode, "", content.dump()}; }
// A service error travels inside a successful bridge result: a cancelled login has the success
// code, and its content holds the "error" object. Callers must look at both levels.
BridgeResult errorContent(int code, const std::string& message) {
    return contentResult(NimbusError{code, message}.toJson());
}
} // namespace

// The random device id holds only if no stored guest brings its own; guest() hands it to an
// account it creates. The client token is new for each service object.
OfflineAccountService::OfflineAccountService(QuillHost::DataFolder& folder)
    : folder_(folder), deviceId_("did-" + GuestAccount::randomHex(8)), clientToken_(GuestAccount::randomHex(16)) {
    if (std::optional<GuestAccount> stored = GuestAccount::load(folder_); stored && !stored->deviceId.empty())
        deviceId_ = stored->deviceId;
}

void OfflineAccountService::registerService(const std::string& service, const std::string&, const std::string&) {
    Debuger::Log("offline account service: " + service + " registered");
}

// Looks up with find so that asking about a method never sent gives 0 without adding an entry.
int OfflineAccountService::count(const std::string& method) const {
    auto it = counts_.find(method);
    return it == counts_.end() ? 0 : it->second;
}

// Events raised before a channel is set are dropped, not queued. A null result leaves the "result"
// key out of the event.
void OfflineAccountService::emit(int type, const nlohmann::json* result, const std::string& errorMsg) const {
    if (!channel_) return;
    nlohmann::json event = {{"type", type}, {"errorMsg", errorMsg}};
    if (result) event["result"] = *result;
    channel_(contentResult(event));
}

void OfflineAccountService::send(const BridgeCommand& command, Answer answer) {
    // Counted first, so commands left unanswered by the "silent" fault show up in count() too.
    ++counts_[command.method];
    const std::string& m = command.method;
    if (m == "setCallback") {
        // Stored before the settings are read, so the channel is kept even under "silent". A later
        // "setCallback" replaces it.
        channel_ = answer;
        return;
    }
    OfflineServiceSettings settings = OfflineServiceSettings::read(folder_);
    // Returns before any state changes: under "silent" a logout keeps the session and
    // "agreeProtocol" does not count as agreement.
    if (settings.fault == Fault::Silent) return;

    if (m == "initSDK") initSDK(command, settings);
    else if (m == "getSDKVersionName") answer({BridgeResult::SuccessCode, "", "quill-offline " + QuillHost::AppServices::version()});
    else if (m == "getDid") answer({BridgeResult::SuccessCode, "", deviceId_});
    else if (m == "login" || m == "loginByType") login(command, answer, settings);
    else if (m == "loginSync") loginSync(answer);
    else if (m == "agreeProtocol") {
        // Holds for the life of this object and is not saved; login accepts it or the settings'
        // own flag.
        agreed_ = true;
        emit(static_cast<int>(NimbusCallbackType::AgreeProtocol), nullptr, "");
    } else if (m == "startUpAntiAddiction") {
        // A guest of the offline service is not asked for a real name, so
        // nothing interrupts the play: the login is done.
        if (session_) {
            // Without a session no event goes out. The local copy only has to live through emit,
            // which copies it into the event.
            nlohmann::json user = session_->user.toJson();
            emit(NimbusEvent::LoginSucceeded, &user, "");
        }
    } else if (m == "logout") {
        // Ends the session only. The stored guest stays in the folder, so the next login finds the
        // same player.
        session_.reset();
        emit(static_cast<int>(NimbusCallbackType::LogoutSucceed), nullptr, "");
    } else if (m == "enterGame" || m == "leaveGame") {
        playing_ = m == "enterGame";
    } else if (m == "showLoading" || m == "hideLoading") {
        // No indicator of its own on the desktop: the game's window shows.
    } else if (answer) {
        answer({kUnknownMethodCode, "the offline account service has no method " + m, ""});
    }
}

// Each path emits one event and returns. The "init" fault is checked before the client id, so its
// message wins when both apply.
void OfflineAccountService::initSDK(const BridgeCommand& command, const OfflineServiceSettings& settings) {
    if (settings.fault == Fault::Init) {
        emit(NimbusEvent::InitFailed, nullptr, "the offline account service is set to fail its start (fault \"init\")");
        return;
    }
    std::string clientId = command.text("clientId");
    if (clientId.empty()) {
        emit(NimbusEvent::InitFailed, nullptr, "no client id");
        return;
    }
    LocalConfigInfo info;
    info.channel = "desktop";
    info.lumenSdkConfig.clientId = clientId;
    info.lumenSdkConfig.clientToken = clientToken_;
    nlohmann::json result = info.toJson();
    emit(NimbusEvent::Initialised, &result, "");
}

// A stored guest is returned whatever mayCreate says, so agreement matters only while there is
// none. No value means that creating was not allowed or saving failed.
std::optional<GuestAccount> OfflineAccountService::guest(bool mayCreate) {
    if (std::optional<GuestAccount> stored = GuestAccount::load(folder_)) return stored;
    if (!mayCreate) return std::nullopt;
    GuestAccount made = GuestAccount::create(deviceId_);
    // A guest that cannot be kept would be a new player at every start.
    if (!made.save(folder_)) return std::nullopt;
    Debuger::Log("offline account service: a new guest account " + made.user.userId);
    return made;
}

// The faults are checked before the login type, so they apply to each type alike.
void OfflineAccountService::login(const BridgeCommand& command, const Answer& answer, const OfflineServiceSettings& settings) {
    if (!answer) return;
    if (settings.fault == Fault::Login) {
        answer({kFailedCode, "the offline account service is set to fail logins (fault \"login\")", ""});
        return;
    }
    if (settings.fault == Fault::Cancel) {
        answer(errorContent(NimbusError::CancelledCode, "the login was cancelled (fault \"cancel\")"));
        return;
    }
    // A plain "login" counts as "Guest". Any type other than "Lumen" and "Default", even an empty
    // one, takes the guest path too.
    std::string type = command.method == "loginByType" ? command.text("loginType") : "Guest";
    if (type == "Lumen") {
        answer(errorContent(NotOnThisPlatform, "no publisher login on this platform"));
        return;
    }
    // "Default" is the automatic login with the stored account; the
    // service's own login makes one once the player agreed.
    bool mayCreate = type != "Default" && (agreed_ || settings.agreed);
    // In an empty folder "Default" has mayCreate false and ends with code 4. "Guest" after
    // "agreeProtocol" has it true and makes the account, which a later "Default" then finds
    // stored.
    std::optional<GuestAccount> account = guest(mayCreate);
    if (!account) {
        if (type == "Default") answer(errorContent(NoSavedAccount, "no saved account"));
        else answer(errorContent(AgreementNeeded, "the user agreement and privacy policy are not accepted"));
        return;
    }
    // Set before answering, so a callback that sends "loginSync" at once already finds the
    // session.
    session_ = account;
    answer(contentResult(account->user.toJson()));
}

void OfflineAccountService::loginSync(const Answer& answer) const {
    if (!answer) return;
    if (!session_) {
        // Unlike the service errors in login, this failure is in the bridge code itself and has no
        // content.
        answer({kFailedCode, "nobody is logged in", ""});
        return;
    }
    answer(contentResult(nlohmann::json{{"sessionToken", session_->sessionToken}}));
}

} // namespace QuillFrameWork
