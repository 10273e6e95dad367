#pragma once
// Motion helpers: moving toward a target by a bounded step, and critically damped smoothing
// toward a target (no speed limit, no overshoot).

#include "platform/object/Vector.h"

#include <cmath>

namespace platform {

inline float MoveTowards(float current, float target, float maxStep) {
    if (std::fabs(target - current) <= maxStep)
        return target;
    return current + (target > current ? maxStep : -maxStep);
}

inline Vec2 MoveTowards(Vec2 current, Vec2 target, float maxStep) {
    Vec2 d = target - current;
    float length = d.Length();
    if (length <= maxStep || length == 0)
        return target;
    return current + d * (maxStep / length);
}

// One step of critically damped smoothing with smoothing time `smoothTime` seconds; `velocity`
// carries the state between steps.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0)
        return current;
    smoothTime = smoothTime < 0.0001f ? 0.0001f : smoothTime;
    float omega = 2 / smoothTime;
    float x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = 0;
    }
    return output;
}

inline Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float dt) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, dt),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, dt)};
}

} // namespace platform
