#pragma once
// NimbusAccount over the engine bridge. A login answer with a user starts
// the login synchronisation (the cloud user and its session token), which
// ends by starting the compliance rules; the service then reports the
// login through the event channel (event 0, loginSucceeded). Every failure
// on the way reaches the current error callback exactly as a code and a
// message; no token is ever logged.
#include "platform/NimbusAccount.h"

#include <optional>

namespace QuillFrameWork {

struct BridgeCommand;
struct BridgeResult;

class NimbusAccountImpl : public NimbusAccount {
public:
    static NimbusAccountImpl& Instance();

    void Login(LoginCallback callback, ErrorCallback errorCallback) override;
    void LoginByType(LoginType type, LoginCallback callback, ErrorCallback errorCallback) override;
    void Logout() override;
    void AgreeProtocol() override;

    // From the event channel: the current login succeeded or failed.
    void loginSucceeded(const NimbusUser& user);
    void loginFailed(int code, const std::string& message);

    // The user in a login answer's content; none after reporting why
    // (the service's error, a cancel, no user, unreadable content).
    std::optional<NimbusUser> parseLoginContent(const std::string& content);
    void loginSync(const std::optional<NimbusUser>& user);
    void startUpAntiAddiction();

    void reset();

private:
    NimbusAccountImpl() = default;
    BridgeCommand command(const char* method) const;
    void keepCallbacks(LoginCallback callback, ErrorCallback errorCallback);
    void onLoginAnswer(const BridgeResult& result, bool byType);
    void onLoginSyncAnswer(const std::string& userId, const BridgeResult& result);
    void syncFailed(const std::string& why);

    LoginCallback loginCallback_;
    ErrorCallback errorCallback_;
    // Answers of an older login are not the current login's business.
    unsigned loginNumber_ = 0;
};

} // namespace QuillFrameWork
