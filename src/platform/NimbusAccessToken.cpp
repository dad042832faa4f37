/*
 * Converts the access token from and to JSON under the same four keys.
 */
#include "platform/NimbusAccessToken.h"

#include "platform/JsonFields.h"

namespace QuillFrameWork {

NimbusAccessToken NimbusAccessToken::read(const nlohmann::json& j) {
    using namespace JsonFields;
    // Filled by position: all four are strings, so a wrong order would compile unnoticed.
    return {text(j, "kid"), text(j, "tokenType"), text(j, "macAlgorithm"), text(j, "macKey")};
}

nlohmann::json NimbusAccessToken::toJson() const {
    return {{"kid", kid}, {"tokenType", tokenType}, {"macAlgorithm", macAlgorithm}, {"macKey", macKey}};
}

} // namespace QuillFrameWork
