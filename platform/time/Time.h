#pragma once
// Time of the frame. Scaled time follows the time scale (0 stops it); unscaled time runs
// whatever the scale; real time always runs, also while the game is suspended (an
// advertisement on screen), when scaled and unscaled time both stand still. All values in
// seconds.

namespace platform {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f; // one physics step

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    // Scaled time of this frame; inside FixedUpdate, the fixed step (scaled).
    float deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float time() const { return time_; }                 // scaled seconds since start
    float unscaledTime() const { return unscaledTime_; } // unscaled seconds since start
    float realtimeSinceStartup() const { return realTime_; }
    long frameCount() const { return frameCount_; }

    // --- used by the frame -------------------------------------------------------------
    // Starts a frame of `realSeconds`; returns the number of fixed steps that are due. A
    // suspended frame advances real time only (no deltas, no fixed steps).
    int BeginFrame(float realSeconds, bool suspended = false);
    void SetInFixedStep(bool on) { inFixedStep_ = on; }

private:
    float timeScale_ = 1;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float time_ = 0;
    float unscaledTime_ = 0;
    float realTime_ = 0;
    double fixedAccumulator_ = 0;
    long frameCount_ = 0;
    bool inFixedStep_ = false;
};

} // namespace platform
