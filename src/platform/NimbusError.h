#pragma once
// An error the account service reports inside a result: {"error": {"code", "error_msg"}}.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace QuillFrameWork {

struct NimbusError {
    // The service's code for a login the player cancelled.
    static constexpr int CancelledCode = 5;

    int code = 0;
    std::string error_msg;

    // Reads the object under "error".
    static NimbusError read(const nlohmann::json& j);
    nlohmann::json toJson() const;
};

} // namespace QuillFrameWork
