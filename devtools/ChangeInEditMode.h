#pragma once
// ChangeInEditMode: a content tool that regroups enemy objects; the restructure command
// (tools/restructure) runs it on a template file. For every direct child of its object whose
// name contains "Enemy", the enemy's body (the child's first child) gets an Animator playing
// `anim`, which the body's Enemy takes as its own, and a new first child "Waves" (at the
// body's origin, unscaled) that gathers the body's first three children in their order.
// A body that has an Animator already was done before and is left as it is, so running the
// tool every frame, or twice, changes each enemy once.

#include "platform/object/TypeBuilder.h"

namespace platform {
class AnimatorController;
}

namespace game {

class ChangeInEditMode : public platform::Component {
    PLATFORM_COMPONENT(ChangeInEditMode)
public:
    platform::AssetRef<platform::AnimatorController> anim; // given to every enemy's body

    static void Describe(platform::TypeBuilder<ChangeInEditMode>& t) { t.PLATFORM_FIELD(anim); }

    // Regroups the enemies not done yet; returns how many it changed.
    int Restructure();

    void Update() override { Restructure(); }
};

} // namespace game
