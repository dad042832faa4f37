#pragma once
// The game's frame loop: one host step per frame at the target frame rate
// (60 unless the game asks otherwise), sleeping between frames rather than
// spinning, never trying to catch up after a stall. It also carries the
// test hooks: input scripts, screenshots, ending after n frames, and the
// frame-time figures.
#include "app/AppOptions.h"
#include "app/InputScript.h"
#include "app/ScriptDevices.h"
#include "app/ScriptPad.h"

#include <chrono>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace QuillHost {
class Host;
class SdlBackend;
} // namespace QuillHost

class ReplayPlayer;

namespace QuillApp {

struct FrameStats {
    double firstFrameMs = -1.0;  // process start to the first frame on the screen
    long long frames = 0;
    double meanCpuMs = 0.0;      // thread CPU time of a frame (logic, drawing, present)
    double worstCpuMs = 0.0;
    double worstCpuAfterWarmUpMs = 0.0; // without the first 30 frames (fonts and sprites made then)
    double meanIntervalMs = 0.0; // wall time between frames
    // The whole frame as the player waits for it (logic, drawing, present),
    // and the CPU time of every thread of the process in it (sprite workers,
    // a software rasteriser's threads, sound) - the game thread alone hides
    // the drawing.
    double meanWallMs = 0.0;
    double worstWallMs = 0.0;
    double worstWallAfterWarmUpMs = 0.0; // without the first second
    double meanProcessCpuMs = 0.0;
    double worstProcessCpuMs = 0.0;
    long long framesOver33Ms = 0;         // after the first second
    long long gameThreadFramesOver33Ms = 0; // game thread CPU, after the first 30 frames, screenshots left out
    long long peakRssKiB = 0;
    int lastQuads = 0;
    std::string renderer;

    std::string toJson() const;
};

class FrameLoop {
public:
    FrameLoop(QuillHost::Host& host, QuillHost::SdlBackend& backend, AppOptions options,
              std::optional<InputScript> script);
    ~FrameLoop();
    // Shows a recorded battle; the game ends a little after it is over,
    // with exit code 1 when its end differs from the recorded one.
    void showReplay(std::unique_ptr<ReplayPlayer> replay);
    // Runs until the player or a test hook ends the game; the exit code.
    int run();
    const FrameStats& stats() const { return stats_; }

    // Seconds since this process started (from the system's process table
    // where it can be read, else since the first call).
    static double secondsSinceProcessStart();

private:
    // One frame at the target rate (sleeping until it is due).
    void frame();
    void stepOnce(double dt);
    // The script's bot plays; the script goes on when it is done.
    void runBot(const ScriptBot::Ask& ask);
    bool shouldEnd() const;
    void writeStats() const;
    void runChecks(const std::vector<std::string>& checks);
    void updateReplay();

    QuillHost::Host& host_;
    QuillHost::SdlBackend& backend_;
    AppOptions options_;
    std::optional<InputScript> script_;
    bool screenshotThisFrame_ = false;
    FrameStats stats_;
    double cpuSum_ = 0.0;
    double wallSum_ = 0.0;
    double processCpuSum_ = 0.0;
    bool failed_ = false;
    std::chrono::steady_clock::time_point last_, next_;
    // The script's game pad, and the bot's devices while it plays.
    ScriptPad pad_;
    ScriptDevices* botDevices_ = nullptr;
    std::unique_ptr<ReplayPlayer> replay_;
    // The frame after which the game ends once the replay is over.
    long long replayEndsAt_ = -1;
};

} // namespace QuillApp
