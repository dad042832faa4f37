#pragma once
// The login platform's configuration that the account service reports once
// it is initialised. clientToken is a secret: it is never logged.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace QuillFrameWork {

struct LumenSdkConfig {
    std::string clientId;
    std::string clientToken;
    bool enableLumenDB = false;
    std::string lumenDBChannel;
    std::string serverUrl;

    static LumenSdkConfig read(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

} // namespace QuillFrameWork
