/*
 * Copies delay and url from a map value, leaving a field unchanged when its entry has another
 * type.
 */
#include "presentation/BasePostProcessConfig.h"

namespace QuillFrameWork {

void BasePostProcessConfig::init(const Value& para) {
    if (!para.asMap()) return;
    if (const Value& d = para["delay"]; d.isNumber()) delay = d.toFloat(delay);
    if (const Value& u = para["url"]; u.kind() == Value::Kind::Text) url = u.toText();
}

} // namespace QuillFrameWork
