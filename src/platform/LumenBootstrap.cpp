/*
 * Keeps one set of start options for the whole program; another start replaces them all.
 */
#include "platform/LumenBootstrap.h"

namespace QuillFrameWork {

LumenBootstrap& LumenBootstrap::instance() {
    static LumenBootstrap bootstrap;
    return bootstrap;
}

void LumenBootstrap::start(Options options) {
    options_ = std::move(options);
    started_ = true;
}

} // namespace QuillFrameWork
