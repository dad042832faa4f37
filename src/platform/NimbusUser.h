#pragma once
// The logged-in user as the account service reports it: {"user": {...}}.
// A user without an id is no user. Only the id may be logged; the token
// is a secret.
#include "platform/NimbusAccessToken.h"
#include "platform/NimbusError.h"

#include <optional>
#include <string>
#include <vector>

namespace QuillFrameWork {

struct NimbusUser {
    std::string userId;
    std::string avatar;
    std::string loginType;
    std::string name;
    std::string nickName;
    std::vector<std::string> boundAccounts;
    NimbusAccessToken token;

    bool hasId() const { return !userId.empty(); }

    // The fields of the object under "user", else of the object itself.
    static NimbusUser read(const nlohmann::json& j);
    // The user, or none with `error` set to -1 "user is null" (and logged)
    // when it has no id.
    static std::optional<NimbusUser> readUser(const nlohmann::json& j, NimbusError* error = nullptr);
    // {"user": {...}}
    nlohmann::json toJson() const;
};

} // namespace QuillFrameWork
