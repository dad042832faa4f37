#pragma once
// The full-screen flag and the screen's resolutions, and a size applied with
// that flag. Nothing in the game calls it yet; the settings window talks to
// the application services itself.
#include "core/SingletonData.h"
#include "host/AppServices.h"

#include <vector>

namespace QuillFrameWork {

class ScreenManager : public SingletonData<ScreenManager> {
public:
    bool isFullScreen() const;
    void setFullScreen(bool on) { fullScreen_ = on; }
    std::vector<QuillHost::Resolution> resolutions() const;
    void apply(int width, int height);

private:
    friend class SingletonData<ScreenManager>;
    ScreenManager() = default;
    void OnInit() override;
    bool fullScreen_ = false;
};

} // namespace QuillFrameWork
