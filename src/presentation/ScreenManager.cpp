/*
 * Carries the screen size and the full-screen switch between the app and the stored settings.
 * restore() checks a stored size against the offered ones before asking for it, apply() asks for a
 * size as given, and recordIfChanged() follows what the app really shows. All three share
 * fullScreen_, which starts from the app's own state.
 */
#include "presentation/ScreenManager.h"

#include "core/Debuger.h"
#include "data/handlers/SystemDataHandler.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace QuillFrameWork {

using QuillHost::AppServices;
using QuillHost::Resolution;

namespace {

std::string sizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

bool offers(const std::vector<Resolution>& offered, int width, int height) {
    return std::any_of(offered.begin(), offered.end(),
                       [&](const Resolution& r) { return r.width == width && r.height == height; });
}

// A window smaller than the largest mode fits on the display as it is.
bool fitsAsWindow(const std::vector<Resolution>& offered, int width, int height) {
    return std::any_of(offered.begin(), offered.end(),
                       [&](const Resolution& r) { return r.width >= width && r.height >= height; });
}

} // namespace

void ScreenManager::OnInit() { fullScreen_ = AppServices::instance().fullScreen(); }

bool ScreenManager::isFullScreen() const { return fullScreen_; }

std::vector<Resolution> ScreenManager::resolutions() const { return AppServices::instance().resolutions(); }

void ScreenManager::apply(int width, int height) { AppServices::instance().requestResolution(width, height, fullScreen_); }

// On equal distances the earlier entry wins, since only a smaller one replaces it. For 1900x1000,
// 1920x1080 is 20 + 80 = 100 away and 1600x900 is 300 + 100 = 400 away, so 1920x1080 is taken.
std::optional<Resolution> ScreenManager::nearest(const std::vector<Resolution>& offered, int width, int height) {
    std::optional<Resolution> best;
    long bestDistance = 0;
    for (const Resolution& r : offered) {
        long distance = std::labs(long(r.width) - width) + std::labs(long(r.height) - height);
        if (!best || distance < bestDistance) {
            best = r;
            bestDistance = distance;
        }
    }
    return best;
}

void ScreenManager::restore(const SystemDataHandler& stored) {
    if (stored.width <= 0 || stored.height <= 0) return;
    int width = stored.width, height = stored.height;
    const std::vector<Resolution> offered = resolutions();
    // An empty list gives nothing to judge by, so the stored size is kept. Full screen needs an
    // exact match, while a window only has to fit: 1000x700 passes as a window beside an offered
    // 1920x1080, but not as full screen.
    bool usable = offered.empty() || offers(offered, width, height) ||
                  (!stored.isFullScreen && fitsAsWindow(offered, width, height));
    if (!usable) {
        if (auto close = nearest(offered, width, height)) {
            Debuger::LogWarning("screen: the stored size " + sizeText(width, height) +
                                " is not offered by this display; using " + sizeText(close->width, close->height));
            width = close->width;
            height = close->height;
        }
    }
    // Set before the request so that a later apply() uses the restored switch too.
    fullScreen_ = stored.isFullScreen;
    AppServices::instance().requestResolution(width, height, fullScreen_);
}

void ScreenManager::recordIfChanged(SystemDataHandler& stored) {
    const AppServices& app = AppServices::instance();
    // While a request is pending the app's values may still be the old ones, and recording them
    // would overwrite the choice just made.
    if (app.hasResolutionRequest()) return;
    // Takes over a change that did not come through setFullScreen(), even when nothing needs
    // storing.
    fullScreen_ = app.fullScreen();
    if (stored.width == app.screenWidth() && stored.height == app.screenHeight() && stored.isFullScreen == app.fullScreen())
        return;
    stored.changeResolution();
}

} // namespace QuillFrameWork
