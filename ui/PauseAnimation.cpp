/*
 * Disables the Animator found on the component's own object; without one, Pause does nothing.
 */
#include "ui/PauseAnimation.h"

#include "platform/anim/Animator.h"

namespace game {

PLATFORM_REGISTER(PauseAnimation)

void PauseAnimation::Pause() {
    if (auto* animator = gameObject().GetComponent<platform::Animator>())
        animator->SetEnabled(false);
}

} // namespace game
