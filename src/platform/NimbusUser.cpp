/*
 * Reads a user from the service's JSON, with or without the "user" wrapper, and writes it back
 * wrapped. readUser adds the check for an id on top of read.
 */
#include "platform/NimbusUser.h"

#include "core/Debuger.h"
#include "platform/JsonFields.h"

namespace QuillFrameWork {

NimbusUser NimbusUser::read(const nlohmann::json& j) {
    using namespace JsonFields;
    const nlohmann::json& u = member(j, "user") ? object(j, "user") : j;
    NimbusUser user;
    user.userId = text(u, "userId");
    user.avatar = text(u, "avatar");
    user.loginType = text(u, "loginType");
    user.name = text(u, "name");
    user.nickName = text(u, "nickName");
    user.boundAccounts = texts(u, "boundAccounts");
    user.token = NimbusAccessToken::read(object(u, "token"));
    return user;
}

// Only the id decides: a user with other fields empty is still returned.
std::optional<NimbusUser> NimbusUser::readUser(const nlohmann::json& j, NimbusError* error) {
    NimbusUser user = read(j);
    if (user.hasId()) return user;
    // Written on failure only; after a success the caller's error keeps its earlier value.
    if (error) *error = {-1, "user is null"};
    Debuger::Log("用户解析是空: user is null");
    return std::nullopt;
}

// The result includes the token, so it must not be logged.
nlohmann::json NimbusUser::toJson() const {
    return {{"user",
             {{"userId", userId},
              {"avatar", avatar},
              {"loginType", loginType},
              {"name", name},
              {"nickName", nickName},
              {"boundAccounts", boundAccounts},
              {"token", token.toJson()}}}};
}

} // namespace QuillFrameWork
