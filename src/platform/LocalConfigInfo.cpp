/*
 * Turns the channel and login configuration into JSON and back under the same two keys.
 */
#include "platform/LocalConfigInfo.h"

#include "platform/JsonFields.h"

namespace QuillFrameWork {

LocalConfigInfo LocalConfigInfo::read(const nlohmann::json& j) {
    // A missing configuration arrives as an empty object, not null.
    return {JsonFields::text(j, "channel"), LumenSdkConfig::read(JsonFields::object(j, "lumenSdkConfig"))};
}

nlohmann::json LocalConfigInfo::toJson() const {
    return {{"channel", channel}, {"lumenSdkConfig", lumenSdkConfig.toJson()}};
}

} // namespace QuillFrameWork
