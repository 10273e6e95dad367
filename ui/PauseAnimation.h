#pragma once
// PauseAnimation: freezes an animation on the frame it has reached. An animation event of the
// object's own clip calls Pause, which turns the object's Animator off; whoever plays the
// animation again turns it back on.

#include "platform/object/TypeBuilder.h"

namespace game {

class PauseAnimation : public platform::Component {
    PLATFORM_COMPONENT(PauseAnimation)
public:
    static void Describe(platform::TypeBuilder<PauseAnimation>& t) { t.PLATFORM_OPERATION(Pause); }
    // Turns off the Animator of this component's object, holding its current pose.
    void Pause();
};

} // namespace game
