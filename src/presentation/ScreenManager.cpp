#include "presentation/ScreenManager.h"

namespace QuillFrameWork {

void ScreenManager::OnInit() { fullScreen_ = QuillHost::AppServices::instance().fullScreen(); }

bool ScreenManager::isFullScreen() const { return fullScreen_; }

std::vector<QuillHost::Resolution> ScreenManager::resolutions() const {
    return QuillHost::AppServices::instance().resolutions();
}

void ScreenManager::apply(int width, int height) {
    QuillHost::AppServices::instance().requestResolution(width, height, fullScreen_);
}

} // namespace QuillFrameWork
