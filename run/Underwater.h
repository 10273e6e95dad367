#pragma once
// Underwater: the diving world. Only the flag that says the boat is under water is here yet.

#include "platform/anim/Animator.h"
#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Underwater : public platform::Component {
    MARLUNE_COMPONENT(Underwater)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Animator> anim;
    bool dive = false; // the boat is under water

    static void Describe(platform::TypeBuilder<Underwater>& t);
};

} // namespace game
