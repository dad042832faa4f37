/*
 * Runs the game frame by frame and measures each one. run() repeats frame(), which works out the
 * time step, lets stepOnce() advance the host and take the figures, and then sleeps until the next
 * frame is due. Input enters through the backend's onPoll callback, from the script or, while a
 * bot plays, from the bot's devices. The count of finished frames in stats_ is the shared clock
 * for screenshots, warm-up, the replay's end and the frame limit, and failed_, once set, stays set
 * and becomes the exit code.
 */
#include "app/FrameLoop.h"

#include "app/NumberTagCheck.h"

#include "game/ReplayPlayer.h"

#include "host/AppServices.h"
#include "presentation/ScreenEffects.h"
#include "host/Host.h"
#include "host/Input.h"
#include "host/sdl/SdlBackend.h"
#include "core/Debuger.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace QuillApp {

using namespace QuillHost;
using QuillFrameWork::Debuger;
using Clock = std::chrono::steady_clock;

namespace {

// CPU time of the calling thread only: time it spends asleep or waiting for other threads is not
// in it.
double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// Sums all threads, so it can exceed the wall time: four threads busy for 10 ms give 40 ms.
double processCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The most memory the process has held (VmHWM), in KiB; 0 if unknown.
long long peakRssKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long long v = 0;
        if (key == "VmHWM:" && (status >> v)) return v;
        // Drops the rest of a line that did not match, so the next read starts at a key again.
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Frames counted as warm-up (fonts and the first sprites are made then).
constexpr long long kWarmUpFrames = 60;
// About 33.33 ms, the length of a frame at 30 frames a second.
constexpr double kSlowFrameMs = 1000.0 / 30.0;
constexpr long long kSlowFramesLogged = 20;

std::string fixed(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

} // namespace

double FrameLoop::secondsSinceProcessStart() {
    // Set on the first call and kept, so the fallback at the end counts from there and gives about
    // 0 the first time.
    static const Clock::time_point firstCall = Clock::now();
    std::ifstream stat("/proc/self/stat"), uptime("/proc/uptime");
    std::string line;
    double up = 0.0;
    if (std::getline(stat, line) && (uptime >> up)) {
        // Field 22 is the start time in clock ticks; fields count after the
        // command name, which may hold spaces, so start after its ')'.
        auto close = line.rfind(')');
        if (close != std::string::npos) {
            // Skips the bracket and the space after it, so the first word read is field 3, where
            // the loop starts counting.
            std::istringstream rest(line.substr(close + 2));
            std::string field;
            for (int i = 3; i <= 22 && (rest >> field); ++i)
                if (i == 22) {
                    long ticks = sysconf(_SC_CLK_TCK);
                    // With an uptime of 1000.50 s, a start field of 100000 and 100 ticks a second,
                    // the process is 0.50 s old. A result below zero is raised to 0.
                    if (ticks > 0) return std::max(0.0, up - std::stod(field) / double(ticks));
                }
        }
    }
    return std::chrono::duration<double>(Clock::now() - firstCall).count();
}

// meanIntervalMs, lastQuads and peakRssKiB are filled in only when run() finishes, so before that
// they appear with their defaults.
std::string FrameStats::toJson() const {
    return "{\"firstFrameMs\": " + fixed(firstFrameMs) + ", \"frames\": " + std::to_string(frames) +
           ", \"meanCpuMs\": " + fixed(meanCpuMs) + ", \"worstCpuMs\": " + fixed(worstCpuMs) +
           ", \"worstCpuAfterWarmUpMs\": " + fixed(worstCpuAfterWarmUpMs) + ", \"meanIntervalMs\": " +
           fixed(meanIntervalMs) + ", \"meanWallMs\": " + fixed(meanWallMs) + ", \"worstWallMs\": " + fixed(worstWallMs) +
           ", \"worstWallAfterWarmUpMs\": " + fixed(worstWallAfterWarmUpMs) + ", \"meanProcessCpuMs\": " +
           fixed(meanProcessCpuMs) + ", \"worstProcessCpuMs\": " + fixed(worstProcessCpuMs) +
           ", \"framesOver33Ms\": " + std::to_string(framesOver33Ms) +
           ", \"gameThreadFramesOver33Ms\": " + std::to_string(gameThreadFramesOver33Ms) + ", \"peakRssKiB\": " + std::to_string(peakRssKiB) +
           ", \"quads\": " + std::to_string(lastQuads) + ", \"renderer\": \"" + renderer + "\"}";
}

FrameLoop::FrameLoop(Host& host, SdlBackend& backend, AppOptions options, std::optional<InputScript> script)
    : host_(host), backend_(backend), options_(std::move(options)), script_(std::move(script)) {}

FrameLoop::~FrameLoop() = default;

void FrameLoop::showReplay(std::unique_ptr<ReplayPlayer> replay) { replay_ = std::move(replay); }

// Two seconds on the last table, so the one watching sees how it ended.
constexpr long long kFramesAfterReplay = 120;

void FrameLoop::updateReplay() {
    // Once the end frame is set the replay is neither advanced nor reported again.
    if (!replay_ || replayEndsAt_ >= 0) return;
    replay_->update(host_);
    if (!replay_->ended()) return;
    // A replay that ends at frame 500 lets the game run on to frame 620.
    replayEndsAt_ = stats_.frames + kFramesAfterReplay;
    std::string moves = std::to_string(replay_->movesMade()) + " moves";
    if (replay_->problem().empty()) {
        Debuger::Log("replay: " + moves + ", the recorded end was reached");
        std::printf("replay: %s, the recorded end was reached\n", moves.c_str());
    } else {
        failed_ = true;
        Debuger::LogError("replay: " + moves + ", " + replay_->problem());
        std::printf("replay: %s, %s\n", moves.c_str(), replay_->problem().c_str());
    }
    std::fflush(stdout);
}

// Asked before each frame, in run()'s loop and in the bot's play alike, so both stop for the same
// reasons.
bool FrameLoop::shouldEnd() const {
    if (host_.quitRequested() || AppServices::instance().quitRequested()) return true;
    if (options_.exitAfterFrames > 0 && stats_.frames >= options_.exitAfterFrames) return true;
    if (replayEndsAt_ >= 0 && stats_.frames >= replayEndsAt_) return true;
    return script_ && script_->quitRequested();
}

void FrameLoop::stepOnce(double dt) {
    // The count holds finished frames, so this frame's number is one more: frame 30 is asked for
    // when 29 are done.
    const bool shotFrame = !options_.screenshot.empty() && stats_.frames + 1 == options_.screenshotFrame;
    if (shotFrame) backend_.requestScreenshot(options_.screenshot);
    screenshotThisFrame_ = shotFrame;
    if (options_.heartEffect)
        QuillFrameWork::ScreenEffects::current().changePostProcess(PostProcessType::HP, *options_.heartEffect);
    // The clocks are read right around the host's step, so the sleep in frame() is not part of
    // these figures.
    double cpu0 = threadCpuSeconds(), all0 = processCpuSeconds();
    Clock::time_point wall0 = Clock::now();
    // The first frame, every n-th one after it and the screenshot's are drawn.
    host_.setDrawing(options_.drawEvery <= 1 || stats_.frames % options_.drawEvery == 0 || shotFrame);
    // With drawEvery at 4, the frames numbered 1, 5 and 9 are drawn, and those between still run
    // the game.
    host_.step(float(dt));
    double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - wall0).count();
    double cpuMs = (threadCpuSeconds() - cpu0) * 1000.0;
    double allMs = (processCpuSeconds() - all0) * 1000.0;
    // Counted before the means are taken, so the divisor is at least 1, and everything below sees
    // this frame under its own number.
    ++stats_.frames;
    cpuSum_ += cpuMs;
    wallSum_ += wallMs;
    processCpuSum_ += allMs;
    const double n = double(stats_.frames);
    stats_.meanCpuMs = cpuSum_ / n;
    stats_.meanWallMs = wallSum_ / n;
    stats_.meanProcessCpuMs = processCpuSum_ / n;
    stats_.worstCpuMs = std::max(stats_.worstCpuMs, cpuMs);
    stats_.worstWallMs = std::max(stats_.worstWallMs, wallMs);
    stats_.worstProcessCpuMs = std::max(stats_.worstProcessCpuMs, allMs);
    // The game-thread figures start at frame 31, the wall-time ones further down at frame 61.
    if (stats_.frames > 30) {
        stats_.worstCpuAfterWarmUpMs = std::max(stats_.worstCpuAfterWarmUpMs, cpuMs);
        // The game thread's own long frames are hitches no faster
        // rasteriser would hide: loading, making pictures, compiling.
        // A screenshot's frame waits for every sprite and reads the picture back.
        if (cpuMs > kSlowFrameMs && !screenshotThisFrame_ && ++stats_.gameThreadFramesOver33Ms <= kSlowFramesLogged)
            Debuger::Log("slow game-thread frame " + std::to_string(stats_.frames) + ": " + fixed(cpuMs) +
                         " ms game thread, " + fixed(wallMs) + " ms wall");
    }
    if (stats_.frames > kWarmUpFrames) {
        stats_.worstWallAfterWarmUpMs = std::max(stats_.worstWallAfterWarmUpMs, wallMs);
        // The counter is raised for each slow frame, also past the limit; only the log lines stop
        // after 20.
        if (wallMs > kSlowFrameMs && ++stats_.framesOver33Ms <= kSlowFramesLogged)
            Debuger::Log("slow frame " + std::to_string(stats_.frames) + ": " + fixed(wallMs) + " ms wall, " +
                         fixed(cpuMs) + " ms game thread, " + fixed(allMs) + " ms CPU of all threads");
    }
    if (stats_.frames == 1) {
        stats_.firstFrameMs = secondsSinceProcessStart() * 1000.0;
        Debuger::Log("first frame on the screen " + fixed(stats_.firstFrameMs) + " ms after start");
    }
    if (backend_.lastScreenshotFailed()) failed_ = true;
    // Checks come after the step, so they look at the text as this frame left it.
    if (script_) runChecks(script_->takeChecks());
    updateReplay();
}

void FrameLoop::runChecks(const std::vector<std::string>& checks) {
    for (const std::string& check : checks) {
        // The check's name only labels the log lines; the same test runs for each name.
        std::vector<std::string> problems = NumberTagCheck::problems(backend_.text(), host_.screenSize());
        for (const std::string& p : problems) Debuger::LogError("check " + check + ": " + p);
        Debuger::Log("check " + check + " at frame " + std::to_string(stats_.frames) + ": " +
                     (problems.empty() ? std::string("all well") : std::to_string(problems.size()) + " faults"));
        if (!problems.empty()) failed_ = true;
    }
}

void FrameLoop::frame() {
    // Asked afresh each frame, so a new target rate takes effect at once. Zero or less means 60,
    // and other values are held between 10 and 240.
    int fps = AppServices::instance().targetFrameRate();
    if (fps <= 0) fps = 60;
    fps = std::clamp(fps, 10, 240);
    const auto period = std::chrono::duration<double>(1.0 / double(fps));
    Clock::time_point now = Clock::now();
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    // The first frame has no earlier one to measure from, so it gets one full period, 1/60 s at 60
    // frames a second.
    if (options_.fixedStep || stats_.frames == 0) dt = period.count();
    stepOnce(dt);
    // Game time does not depend on the clock then: no need to wait.
    if (options_.fixedStep && options_.unthrottled) return;
    // The due time moves on by whole periods, not from the present moment, so small errors in
    // sleeping do not add up.
    next_ += std::chrono::duration_cast<Clock::duration>(period);
    now = Clock::now();
    // At 60 frames a second the schedule starts anew when it is over 33.3 ms late. A smaller delay
    // is made up by leaving out the sleep.
    if (now > next_ + std::chrono::duration_cast<Clock::duration>(period * 2)) {
        next_ = now; // fell behind: carry on from here
    } else if (next_ > now) {
        std::this_thread::sleep_until(next_);
    }
}

namespace {
// Thrown out of the bot's play when the game is to end under it.
struct GameEnding {};
} // namespace

// The bot's play calls frame() itself through the callback, so whole frames run nested inside one
// turn of run()'s loop. The callback can only stop the play by throwing, which unwinds to the
// catch below.
void FrameLoop::runBot(const ScriptBot::Ask& ask) {
    ScriptDevices devices(pad_);
    // While botDevices_ points here, onPoll feeds the bot's input and the script does not advance.
    // The object is local, so the pointer must be cleared before this method returns.
    botDevices_ = &devices;
    try {
        ScriptBot::Outcome outcome = ScriptBot::play(host_, devices, [this] {
            if (shouldEnd()) throw GameEnding{};
            frame();
        }, ask);
        if (outcome.ok) {
            Debuger::Log(outcome.text);
        } else {
            Debuger::LogError(outcome.text);
            failed_ = true;
        }
    } catch (const GameEnding&) {
        // Control goes on to the clearing below and back to run(), whose loop asks shouldEnd()
        // again.
        Debuger::LogError("the game ended while the bot played by " + ask.input);
        failed_ = true;
    }
    botDevices_ = nullptr;
}

int FrameLoop::run() {
    if (script_) script_->setPad(&pad_);
    backend_.onPoll = [this](Input& input) {
        if (botDevices_) {
            botDevices_->apply(input);
            return;
        }
        if (!script_) return;
        std::vector<std::string> shots;
        script_->step(input, host_.screenSize(), shots);
        for (auto& s : shots) backend_.requestScreenshot(s);
        // A screenshot's frame is drawn, however few frames are.
        if (!shots.empty()) {
            host_.setDrawing(true);
            // Keeps this frame out of the slow game-thread count, as stepOnce does for the
            // screenshot chosen by number.
            screenshotThisFrame_ = true;
        }
    };
    stats_.renderer = backend_.rendererName();
    const Clock::time_point start = Clock::now();
    // Both start at the same instant, so the first sleep ends one period after the loop began.
    last_ = next_ = start;
    while (!shouldEnd()) {
        frame();
        if (script_)
            if (std::optional<ScriptBot::Ask> ask = script_->takeBot()) runBot(*ask);
    }
    // last_ holds the start of the last frame, and n frames have n - 1 gaps: 61 frames whose last
    // began 1000 ms after the start give 16.67 ms.
    if (stats_.frames > 1)
        stats_.meanIntervalMs = std::chrono::duration<double, std::milli>(last_ - start).count() / double(stats_.frames - 1);
    stats_.lastQuads = backend_.lastQuadCount();
    stats_.peakRssKiB = peakRssKiB();
    Debuger::Log("frames: " + std::to_string(stats_.frames) + ", wall time per frame: mean " + fixed(stats_.meanWallMs) +
                 " ms, worst " + fixed(stats_.worstWallMs) + " ms (" + fixed(stats_.worstWallAfterWarmUpMs) +
                 " ms after the first second, " + std::to_string(stats_.framesOver33Ms) +
                 " frames over 33 ms); CPU of all threads: mean " + fixed(stats_.meanProcessCpuMs) + " ms, worst " +
                 fixed(stats_.worstProcessCpuMs) + " ms; game thread: mean " + fixed(stats_.meanCpuMs) + " ms, worst " +
                 fixed(stats_.worstCpuMs) + " ms (" + fixed(stats_.worstCpuAfterWarmUpMs) + " ms after warm-up, " +
                 std::to_string(stats_.gameThreadFramesOver33Ms) + " frames over 33 ms); peak RSS " +
                 std::to_string(stats_.peakRssKiB / 1024) + " MiB");
    writeStats();
    // The callback captures this loop, so it is removed before the loop can be destroyed.
    backend_.onPoll = nullptr;
    return failed_ ? 1 : 0;
}

void FrameLoop::writeStats() const {
    if (options_.frameStats.empty()) return;
    // An earlier file at this path is replaced, not added to.
    std::ofstream out(options_.frameStats, std::ios::binary | std::ios::trunc);
    out << stats_.toJson() << "\n";
    if (!out) Debuger::LogError("frame statistics could not be written to " + options_.frameStats);
}

} // namespace QuillApp
