/*
 * Converts a service error between its JSON form and the struct. Both directions use the same
 * keys, so change them together.
 */
#include "platform/NimbusError.h"

#include "platform/JsonFields.h"

namespace QuillFrameWork {

NimbusError NimbusError::read(const nlohmann::json& j) {
    const nlohmann::json& e = JsonFields::object(j, "error");
    return {JsonFields::integer(e, "code"), JsonFields::text(e, "error_msg")};
}

nlohmann::json NimbusError::toJson() const { return {{"error", {{"code", code}, {"error_msg", error_msg}}}}; }

} // namespace QuillFrameWork
