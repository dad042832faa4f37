#include "host/TweenManager.h"

namespace QuillHost {
TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;
int TweenManager::killAll(bool) { return 0; }
void TweenManager::forgetTarget(const void*) {}
void TweenManager::update(float, float) {}
} // namespace QuillHost
