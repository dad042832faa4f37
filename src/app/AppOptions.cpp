/*
 * Builds the game's start options from named text settings. A lookup function supplies each text,
 * with an empty one meaning not set, so the same parsing serves the process environment and any
 * other source. A number that cannot be used is logged and its fallback kept, so bad input never
 * stops the start.
 */
#include "app/AppOptions.h"

#include "core/Debuger.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace QuillApp {

using QuillFrameWork::Debuger;

namespace {

// The whole text must be used up, so "12x" is refused; stoll's exceptions for non-numbers and
// overflow end in the same warning. Empty text gives the fallback silently.
long long number(const std::string& name, const std::string& text, long long fallback, long long lo) {
    if (text.empty()) return fallback;
    try {
        size_t used = 0;
        long long v = std::stoll(text, &used);
        if (used == text.size() && v >= lo) return v;
    } catch (const std::exception&) {
    }
    Debuger::LogWarning(name + "=\"" + text + "\" is not a whole number of at least " + std::to_string(lo) + "; ignored");
    return fallback;
}

// Case matters: "TRUE" counts as no.
bool yes(const std::string& text) { return text == "1" || text == "true" || text == "yes"; }

} // namespace

AppOptions AppOptions::from(const std::function<std::string(const char*)>& get) {
    AppOptions o;
    o.screenshot = get("QUILL_SCREENSHOT");
    o.screenshotFrame = number("QUILL_SCREENSHOT_FRAME", get("QUILL_SCREENSHOT_FRAME"), o.screenshotFrame, 1);
    // The minimum of 1 leaves 0 free to mean that no frame limit was given.
    o.exitAfterFrames = number("QUILL_EXIT_AFTER_FRAMES", get("QUILL_EXIT_AFTER_FRAMES"), 0, 1);
    o.inputScript = get("QUILL_INPUT_SCRIPT");
    o.replay = get("QUILL_REPLAY");
    o.fixedStep = yes(get("QUILL_FIXED_STEP"));
    o.unthrottled = yes(get("QUILL_UNTHROTTLED"));
    o.drawEvery = number("QUILL_DRAW_EVERY", get("QUILL_DRAW_EVERY"), 1, 1);
    o.frameStats = get("QUILL_FRAME_STATS");
    o.softwareRenderer = yes(get("QUILL_SOFTWARE_RENDERER"));
    o.openGl = get("QUILL_RENDERER") != "sdl";
    o.fullScreen = yes(get("QUILL_FULLSCREEN"));
    // The fallback -1 lies below the minimum 0, so it marks "not set"; 250 becomes 99.
    if (long long heart = number("QUILL_HEART_EFFECT", get("QUILL_HEART_EFFECT"), -1, 0); heart >= 0)
        o.heartEffect = int(std::min(heart, 99LL));
    if (std::string seed = get("QUILL_SEED"); !seed.empty()) {
        // Unlike the heart value, a seed past 32 bits is dropped, not clamped: 4294967296 leaves
        // o.seed untouched.
        long long v = number("QUILL_SEED", seed, -1, 0);
        if (v > 0xFFFFFFFFLL) Debuger::LogWarning("QUILL_SEED=\"" + seed + "\" is too large; ignored");
        else if (v >= 0) o.seed = uint32_t(v);
    }
    std::string window = get("QUILL_WINDOW");
    // Each side falls back alone: "100x720" warns, keeps the default width and takes height 720,
    // while "20000x720" gives width 16384.
    if (auto x = window.find('x'); x != std::string::npos) {
        long long w = number("QUILL_WINDOW width", window.substr(0, x), o.windowWidth, 320);
        long long h = number("QUILL_WINDOW height", window.substr(x + 1), o.windowHeight, 180);
        o.windowWidth = int(std::min(w, 16384LL));
        o.windowHeight = int(std::min(h, 16384LL));
    } else if (!window.empty()) {
        Debuger::LogWarning("QUILL_WINDOW=\"" + window + "\" is not <width>x<height>; ignored");
    }
    // A screenshot run ends after its frame unless told otherwise.
    if (!o.screenshot.empty() && o.exitAfterFrames == 0) o.exitAfterFrames = o.screenshotFrame;
    return o;
}

AppOptions AppOptions::fromEnvironment() {
    return from([](const char* name) {
        // getenv returns null for an unset name, which std::string must not be built from.
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    });
}

} // namespace QuillApp
