#pragma once
// The offline account service's one local account: a guest user with its
// access token, session token and device id, kept in the data folder file
// "GuestAccount" (JSON, mode 0600, written atomically with a backup). The
// tokens are secrets: this file is the only place they are written.
#include "platform/NimbusUser.h"

#include <optional>
#include <string>

namespace QuillHost {
class DataFolder;
}

namespace QuillFrameWork {

struct GuestAccount {
    static constexpr const char* FileName = "GuestAccount";

    NimbusUser user;
    std::string sessionToken;
    std::string deviceId;

    // A new guest with fresh random ids and tokens.
    static GuestAccount create(const std::string& deviceId);
    // The stored account; none when there is none or it has no user id.
    static std::optional<GuestAccount> load(QuillHost::DataFolder& folder);
    bool save(QuillHost::DataFolder& folder) const;

    // `bytes` random bytes as lower-case hex.
    static std::string randomHex(int bytes);
};

} // namespace QuillFrameWork
