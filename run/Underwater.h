#pragma once
// Underwater: the diving world.

#include "platform/object/TypeBuilder.h"
#include "platform/anim/Animator.h"

namespace game {

class Scripts;

class Underwater : public platform::Component {
    MARLUNE_COMPONENT(Underwater)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Animator> anim;

    static void Describe(platform::TypeBuilder<Underwater>& t);
};

} // namespace game
