#include "platform/time/Time.h"

namespace platform {

int Time::BeginFrame(float realSeconds, bool suspended) {
    if (realSeconds < 0)
        realSeconds = 0;
    ++frameCount_;
    realTime_ += realSeconds;
    if (suspended)
        realSeconds = 0;
    unscaledDeltaTime_ = realSeconds;
    unscaledTime_ += realSeconds;
    deltaTime_ = realSeconds * timeScale_;
    time_ += deltaTime_;
    // A tiny epsilon keeps 50 steps per scaled second exact despite float rounding.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    while (fixedAccumulator_ + 1e-6 >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        ++steps;
    }
    return steps;
}

} // namespace platform
