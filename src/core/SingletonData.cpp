/*
 * Logs each data singleton's construction, keeping Debuger out of the template header.
 */
#include "core/SingletonData.h"

#include "core/Debuger.h"

namespace QuillFrameWork::detail {

void logSingletonInit(const std::string& typeName) {
    Debuger::Log("init " + typeName);
}

} // namespace QuillFrameWork::detail
