#include "presentation/ScreenEffects.h"

#include "presentation/QuietScreenEffects.h"

namespace QuillFrameWork {

namespace {
std::unique_ptr<IScreenEffects>& slot() {
    static std::unique_ptr<IScreenEffects> service;
    return service;
}
} // namespace

IScreenEffects& ScreenEffects::current() {
    if (!slot()) slot() = std::make_unique<QuietScreenEffects>();
    return *slot();
}

// The service held before is destroyed here, so a reference from current() must not be kept across
// an install.
void ScreenEffects::install(std::unique_ptr<IScreenEffects> service) { slot() = std::move(service); }

} // namespace QuillFrameWork
