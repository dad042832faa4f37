#pragma once
// The account service on the desktop, where the publisher has none: it
// answers every command of the account bridge the way a native service
// would, with one local guest account (GuestAccount) and no network.
//
// The first login needs the player's agreement (the game's login window
// sends "agreeProtocol"); then a guest is made and kept, and every later
// start logs in automatically. Its test settings (OfflineServiceSettings)
// make initialisation or logins fail, cancel logins or silence it.
#include "platform/GuestAccount.h"
#include "platform/NativeSide.h"
#include "platform/OfflineServiceSettings.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>

namespace QuillHost {
class DataFolder;
}

namespace QuillFrameWork {

class OfflineAccountService : public NativeSide {
public:
    // The service's error codes inside a login answer ({"error": ...}).
    static constexpr int NoSavedAccount = 4;
    static constexpr int AgreementNeeded = 6;
    static constexpr int NotOnThisPlatform = 7;

    // The folder holds the guest account and the settings; it must outlive
    // the service.
    explicit OfflineAccountService(QuillHost::DataFolder& folder);

    void registerService(const std::string& service, const std::string& interfaceName,
                         const std::string& implementationName) override;
    void send(const BridgeCommand& command, Answer answer) override;

    // What it was told, for checks.
    int count(const std::string& method) const;
    bool playing() const { return playing_; }
    const std::optional<GuestAccount>& session() const { return session_; }

private:
    void emit(int type, const nlohmann::json* result, const std::string& errorMsg) const;
    void initSDK(const BridgeCommand& command, const OfflineServiceSettings& settings);
    void login(const BridgeCommand& command, const Answer& answer, const OfflineServiceSettings& settings);
    void loginSync(const Answer& answer) const;
    // The stored guest, made first when the player agreed; none without.
    std::optional<GuestAccount> guest(bool mayCreate);

    QuillHost::DataFolder& folder_;
    Answer channel_;
    std::map<std::string, int> counts_;
    std::optional<GuestAccount> session_;
    std::string deviceId_;
    std::string clientToken_;
    bool agreed_ = false;
    bool playing_ = false;
};

} // namespace QuillFrameWork
