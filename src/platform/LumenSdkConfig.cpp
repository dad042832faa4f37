/*
 * Converts the configuration from and to JSON, with the same five keys both ways.
 */
#include "platform/LumenSdkConfig.h"

#include "platform/JsonFields.h"

namespace QuillFrameWork {

LumenSdkConfig LumenSdkConfig::read(const nlohmann::json& j) {
    using namespace JsonFields;
    // The values are matched by position, so they must follow the order of the struct's fields;
    // two swapped texts would still compile.
    return {text(j, "clientId"), text(j, "clientToken"), flag(j, "enableLumenDB"), text(j, "lumenDBChannel"),
            text(j, "serverUrl")};
}

nlohmann::json LumenSdkConfig::toJson() const {
    return {{"clientId", clientId},
            {"clientToken", clientToken},
            {"enableLumenDB", enableLumenDB},
            {"lumenDBChannel", lumenDBChannel},
            {"serverUrl", serverUrl}};
}

} // namespace QuillFrameWork
