#pragma once
// Animation: the engine's animators, stepped at frame step 6. Each enabled Animator on an
// active object advances by the frame's scaled time, or its unscaled time when the animator
// runs unscaled (see Animator.h for what a step does), in the order they were enabled.
// Animators enabled during the step start at the next frame; ones disabled during it are
// skipped. Keeps handles, so a destroyed animator is never touched.

#include "platform/object/Ref.h"

#include <cstddef>
#include <vector>

namespace platform {

class Animator;

class Animation {
public:
    Animation() { animators_.reserve(512); } // room for a busy scene, so play does not grow it
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;

    // Advances every registered animator; seconds of this frame, scaled and unscaled.
    void Step(float scaledSeconds, float unscaledSeconds);

    size_t animatorCount() const; // registered (enabled, on an active object)

    // --- used by Animator as it is enabled and disabled ----------------------------------
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    std::vector<Ref<Animator>> animators_;
    bool stepping_ = false;
};

} // namespace platform
