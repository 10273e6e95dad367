#pragma once
// How lane changes are timed, in the run and in the training. A change plays its turn state at
// TurnFactor(p) times the clip's speed, p being where the boat's speed lies between its bounds
// (0 to 1). The next one may start once the current state is 60 % done at the slowest speed
// and 40 % at the fastest, or at once while the boat bounces back from a wall ("Turn" below 0).

#include "platform/anim/Animator.h"

namespace game {

inline float TurnFactor(float p) {
    return 1.5f + 0.25f * p;
}

inline bool TurnAllowed(const platform::Animator& boat, float p) {
    float t = boat.NormalizedTime(0);
    bool late = t > 0.6f - 0.2f * p;
    bool kickedBack = t < 0.4f + 0.2f * p && boat.GetFloat("Turn") < 0;
    return late || kickedBack;
}

} // namespace game
