#pragma once
// The frame clock. The host advances it once per step with the real elapsed
// seconds; game time is that times timeScale. Fixed steps run on game time.
namespace QuillHost {

class Time {
public:
    static constexpr float kDefaultFixedDeltaTime = 0.02f;
    // A long stall (debugger, slow disk) must not run hundreds of fixed
    // steps or make one giant game step.
    static constexpr float kMaximumDeltaTime = 1.f / 3.f;

    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    // Game seconds since start.
    double time() const { return time_; }
    // Real seconds since start, whatever the time scale.
    double unscaledTime() const { return unscaledTime_; }
    double realtimeSinceStartup() const { return unscaledTime_; }
    long long frameCount() const { return frameCount_; }

    float timeScale() const { return timeScale_; }
    void setTimeScale(float scale) { timeScale_ = scale < 0.f ? 0.f : scale; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    void setFixedDeltaTime(float step) { fixedDeltaTime_ = step > 0.0001f ? step : 0.0001f; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    // Called by the host at the start of a frame; returns how many fixed
    // steps are due in this frame.
    int advance(float realDelta);

private:
    float deltaTime_ = 0.f;
    float unscaledDeltaTime_ = 0.f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    long long frameCount_ = 0;
    float timeScale_ = 1.f;
    float fixedDeltaTime_ = kDefaultFixedDeltaTime;
    int targetFrameRate_ = 60;
};

} // namespace QuillHost
