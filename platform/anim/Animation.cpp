/*
 * Holds the registered animators in a list and steps them in order, while letting that list change
 * during the step: Remove blanks a slot, Add appends, and Step compacts at the end.
 */
#include "platform/anim/Animation.h"

#include "platform/anim/Animator.h"

#include <algorithm>

namespace platform {

void Animation::Add(Animator& animator) {
    animators_.push_back(&animator);
}

void Animation::Remove(Animator& animator) {
    auto it = std::find_if(animators_.begin(), animators_.end(),
                           [&](const Ref<Animator>& r) { return r.Id() == animator.Id(); });
    if (it == animators_.end())
        return;
    // Erasing now would shift later entries down, and Step, which goes by index, would skip one.
    if (stepping_)
        *it = nullptr; // compacted after the step
    else
        animators_.erase(it);
}

size_t Animation::animatorCount() const {
    return static_cast<size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return bool(r); }));
}

void Animation::Step(float scaledSeconds, float unscaledSeconds) {
    if (stepping_)
        return;
    stepping_ = true;
    const size_t count = animators_.size(); // ones added during the step wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Fetched by index on each round, since an Add during Advance may reallocate the vector.
        Animator* animator = animators_[i].Get();
        if (animator && animator->isActiveAndEnabled())
            animator->Advance(animator->unscaledTime ? unscaledSeconds : scaledSeconds);
    }
    stepping_ = false;
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
}

} // namespace platform
