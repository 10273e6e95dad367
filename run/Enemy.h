#pragma once
// Enemy: waits hidden in a segment until released, then sails at the boat along its own
// downward axis at a speed tied to the boat's speed at release. It brakes to a halt within a
// second when the boat crashes and sets off again at its release speed after a rebirth; once
// out of view it is gone.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Animator;
}

namespace game {

class PlayerController;

class Enemy : public platform::Component {
    PLATFORM_COMPONENT(Enemy)
public:
    platform::Ref<PlayerController> pc;     // the boat; set at the release
    platform::Ref<platform::Animator> anim; // layer 0: "Idle", "Enemy Waves"
    float speedMultiplier = 1;              // scene value: speed as a multiple of the boat's at release
    float speed = 0;                        // units per second
    float normalSpeed = 0;                  // speed given at release, units per second
    bool slowing = false;                   // braking after the boat's crash

    static void Describe(platform::TypeBuilder<Enemy>& t);

    // Releases the enemy with the boat's speed `boatSpeed` (units per second): out of its
    // segment, moving, listed in the boat's enemies.
    void Go(float boatSpeed);
    // The boat crashed: brake to a halt.
    void StopEnemies();
    // The boat was reborn: back to the release speed.
    void ContinueEnemies();

    void Update() override;            // brakes, then moves along the downward axis
    void OnBecameInvisible() override; // leaves the boat's list and the scene
};

} // namespace game
