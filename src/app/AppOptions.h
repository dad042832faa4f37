#pragma once
// How this run of the game was asked to behave, from the environment (the
// game has no command line). Everything here is for tests and tools; a
// player needs none of it.
//   QUILL_SCREENSHOT=<file.png>    save a frame as PNG, then end
//   QUILL_SCREENSHOT_FRAME=<n>     which frame (default 30)
//   QUILL_EXIT_AFTER_FRAMES=<n>    end after n frames
//   QUILL_INPUT_SCRIPT=<file>      play a script of pointer moves (InputScript.h)
//   QUILL_FIXED_STEP=1             every frame is 1/60 s of game time
//   QUILL_UNTHROTTLED=1            with a fixed step: no waiting between frames (quick tests)
//   QUILL_DRAW_EVERY=<n>           draw only every n-th frame; the game still runs every frame (quick tests)
//   QUILL_FRAME_STATS=<file>       write start-up and frame times as JSON at the end
//   QUILL_SOFTWARE_RENDERER=1      draw without the GPU
//   QUILL_WINDOW=<w>x<h>           window size in points
//   QUILL_FULLSCREEN=1             start in full screen
//   QUILL_SEED=<n>                 seed the game's random source (repeatable runs)
//   QUILL_REPLAY=<file>            show a recorded battle (a fixed step, a data folder of its
//                                  own), compare its end with the recorded one, then end
//   QUILL_HEART_EFFECT=<n>         the heart-driven screen effects show n hearts whatever the heart holds (screenshots)
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace QuillApp {

struct AppOptions {
    std::string screenshot;
    long long screenshotFrame = 30;
    long long exitAfterFrames = 0; // 0: run until the player quits
    std::string inputScript;
    std::string replay;
    bool fixedStep = false;
    bool unthrottled = false;
    long long drawEvery = 1;
    std::string frameStats;
    bool softwareRenderer = false;
    // QUILL_RENDERER=sdl: draw through SDL_Renderer even where OpenGL 3.3 core is offered.
    bool openGl = true;
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullScreen = false;
    std::optional<uint32_t> seed; // none: the clock seeds it
    std::optional<int> heartEffect;

    static AppOptions fromEnvironment();
    // The same from a lookup function (tests); "" means unset.
    static AppOptions from(const std::function<std::string(const char*)>& get);
};

} // namespace QuillApp
