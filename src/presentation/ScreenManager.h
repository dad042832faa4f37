#pragma once
// The screen the player chose, kept between runs: the full-screen switch and
// the size are recorded in the "system" module whenever they change (the
// settings, or the player resizing the window), and asked for again at
// start-up. A size the display no longer offers falls back to the nearest
// one it does, with a log line.
#include "core/SingletonData.h"
#include "host/AppServices.h"

#include <optional>
#include <vector>

namespace QuillFrameWork {

class SystemDataHandler;

class ScreenManager : public SingletonData<ScreenManager> {
public:
    bool isFullScreen() const;
    void setFullScreen(bool on) { fullScreen_ = on; }
    std::vector<QuillHost::Resolution> resolutions() const;
    // Asks for width x height with the full-screen switch as set.
    void apply(int width, int height);

    // At start-up: asks for the stored screen (nothing stored: nothing asked).
    void restore(const SystemDataHandler& stored);
    // Every frame: records the screen once it differs from the stored one
    // and no change is still on its way.
    void recordIfChanged(SystemDataHandler& stored);

    // The offered size closest to width x height (by the sum of the
    // differences), or none when nothing is offered.
    static std::optional<QuillHost::Resolution> nearest(const std::vector<QuillHost::Resolution>& offered, int width,
                                                        int height);

private:
    friend class SingletonData<ScreenManager>;
    ScreenManager() = default;
    void OnInit() override;
    bool fullScreen_ = false;
};

} // namespace QuillFrameWork
