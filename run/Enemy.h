#pragma once
// Enemy: waits hidden in a segment until released, then sails at the boat. Its release and
// motion come with the contacts; here are its fields.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Animator;
}

namespace game {

class PlayerController;

class Enemy : public platform::Component {
    MARLUNE_COMPONENT(Enemy)
public:
    platform::Ref<PlayerController> pc;
    platform::Ref<platform::Animator> anim;
    float speedMultiplier = 1;
    float speed = 0;
    float normalSpeed = 0;
    bool slowing = false;

    static void Describe(platform::TypeBuilder<Enemy>& t);
};

} // namespace game
