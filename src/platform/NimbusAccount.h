#pragma once
// The account service's login functions. A login keeps its two callbacks as
// the current pair (a newer login replaces them): success gets the user,
// failure a code and a message (-1 failed, -2 cancelled, -3 broke on the
// way, or the service's own code).
#include "platform/LoginType.h"
#include "platform/NimbusUser.h"

#include <functional>
#include <string>

namespace QuillFrameWork {

class NimbusAccount {
public:
    using LoginCallback = std::function<void(const NimbusUser& user)>;
    using ErrorCallback = std::function<void(int code, const std::string& message)>;

    static NimbusAccount& Instance();
    virtual ~NimbusAccount() = default;

    // The service's own login.
    virtual void Login(LoginCallback callback, ErrorCallback errorCallback) = 0;
    virtual void LoginByType(LoginType type, LoginCallback callback, ErrorCallback errorCallback) = 0;
    virtual void Logout() = 0;
    // The player accepted the user agreement and privacy policy in the
    // game's login window (where no service window asks for it).
    virtual void AgreeProtocol() = 0;
};

} // namespace QuillFrameWork
