/*
 * Makes, loads and saves the local guest. The user's fields and the two extra ones share a single
 * flat JSON object, so load() can pass the whole object to NimbusUser::read() and then pick out
 * the session token and device id.
 */
#include "platform/GuestAccount.h"

#include "core/Debuger.h"
#include "host/DataFolder.h"
#include "platform/JsonFields.h"

#include <random>

namespace QuillFrameWork {

std::string GuestAccount::randomHex(int bytes) {
    static thread_local std::random_device device;
    std::string out;
    out.reserve(static_cast<size_t>(bytes) * 2);
    for (int i = 0; i < bytes; ++i) {
        // Keeps the low eight bits and writes the high half first: 0xa7 gives "a7".
        unsigned v = device() & 0xffu;
        out += "0123456789abcdef"[v >> 4];
        out += "0123456789abcdef"[v & 0xfu];
    }
    return out;
}

GuestAccount GuestAccount::create(const std::string& deviceId) {
    GuestAccount a;
    // Eight bytes make 16 hex digits, so the id is 22 characters long with its prefix.
    a.user.userId = "guest-" + randomHex(8);
    a.user.loginType = "Guest";
    a.user.name = "Guest";
    a.user.nickName = "Guest";
    a.user.token = {randomHex(8), "mac", "hmac-sha-256", randomHex(24)};
    a.sessionToken = randomHex(24);
    a.deviceId = deviceId;
    return a;
}

std::optional<GuestAccount> GuestAccount::load(QuillHost::DataFolder& folder) {
    if (!folder.exists(FileName)) return std::nullopt;
    QuillHost::DataFolder::ReadResult read = folder.read(FileName, &QuillHost::DataFolder::isJsonObject);
    // A read that fell back to defaults counts as no account.
    if (read.source == QuillHost::DataFolder::Source::Defaults) return std::nullopt;
    nlohmann::json j = JsonFields::parse(std::string(QuillHost::DataFolder::skipBom(read.content)));
    GuestAccount a;
    a.user = NimbusUser::read(j);
    // Only the user id decides whether the account is usable; a missing session token or device id
    // just reads as empty.
    if (!a.user.hasId()) {
        Debuger::LogWarning("the guest account file holds no user; a new guest is made at the next login");
        return std::nullopt;
    }
    a.sessionToken = JsonFields::text(j, "sessionToken");
    a.deviceId = JsonFields::text(j, "deviceId");
    return a;
}

bool GuestAccount::save(QuillHost::DataFolder& folder) const {
    nlohmann::json j = user.toJson();
    j["sessionToken"] = sessionToken;
    j["deviceId"] = deviceId;
    // The write is tried only when the folder is there, and uses the same JSON object check as
    // load().
    if (!folder.ensure() || !folder.write(FileName, j.dump(1), &QuillHost::DataFolder::isJsonObject)) {
        Debuger::LogWarning("the guest account cannot be written to the data folder");
        return false;
    }
    return true;
}

} // namespace QuillFrameWork
