/*
 * Unpacks the JSON text of one service event into its fields.
 */
#include "platform/NimbusCallbackWrapper.h"

#include "platform/JsonFields.h"

namespace QuillFrameWork {

bool NimbusCallbackWrapper::read(const std::string& text, NimbusCallbackWrapper& out) {
    nlohmann::json j = JsonFields::parse(text);
    // On false, out is left untouched.
    if (!j.is_object()) return false;
    out.type = JsonFields::integer(j, "type");
    // Tells an empty result from none: {} gives true, a missing or non-object result false.
    out.hasResult = JsonFields::member(j, "result") && JsonFields::member(j, "result")->is_object();
    out.resultDic = JsonFields::object(j, "result");
    out.errorMsg = JsonFields::text(j, "errorMsg");
    out.resultJson = text;
    return true;
}

} // namespace QuillFrameWork
