#pragma once
// The offline account service's test settings, read from the data folder
// file "account-service.json" at every command, so they can change while
// the game runs:
//   {"fault": "init" | "login" | "cancel" | "silent", "agreed": true}
// fault: initialisation fails, logins fail, logins are cancelled, or the
// service never answers. agreed: the player's agreement counts as given
// (automated runs reach the start screen without the login window).
// A missing file is no fault; a file that cannot be read is warned about
// and counts as none.
#include <optional>
#include <string>
#include <string_view>

namespace QuillHost {
class DataFolder;
}

namespace QuillFrameWork {

struct OfflineServiceSettings {
    static constexpr const char* FileName = "account-service.json";

    enum class Fault { None, Init, Login, Cancel, Silent };

    Fault fault = Fault::None;
    bool agreed = false;

    static OfflineServiceSettings read(QuillHost::DataFolder& folder);
    static std::optional<Fault> faultNamed(std::string_view name);
};

} // namespace QuillFrameWork
