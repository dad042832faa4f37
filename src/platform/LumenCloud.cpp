/*
 * Provides the single in-memory user record, created on first use.
 */
#include "platform/LumenCloud.h"

namespace QuillFrameWork {

LumenCloud& LumenCloud::instance() {
    static LumenCloud cloud;
    return cloud;
}

} // namespace QuillFrameWork
