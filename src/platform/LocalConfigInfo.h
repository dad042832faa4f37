#pragma once
// What the account service reports when it is initialised: its channel and
// the login platform's configuration.
#include "platform/LumenSdkConfig.h"

#include <string>

namespace QuillFrameWork {

struct LocalConfigInfo {
    std::string channel;
    LumenSdkConfig lumenSdkConfig;

    static LocalConfigInfo read(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

} // namespace QuillFrameWork
