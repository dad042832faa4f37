#pragma once
// The access token of a logged-in user. kid names the key; macKey is a
// secret and never goes into a log line, onto the screen or into our files.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace QuillFrameWork {

struct NimbusAccessToken {
    std::string kid;
    std::string tokenType;
    std::string macAlgorithm;
    std::string macKey;

    static NimbusAccessToken read(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

} // namespace QuillFrameWork
