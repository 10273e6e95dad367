#pragma once
// Animals: a harmless creature waiting unseen inside a segment. Its release trigger calls Go,
// and from then on it crosses the sea along its own right axis until it leaves the view.

#include "platform/object/TypeBuilder.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class Animals : public platform::Component {
    PLATFORM_COMPONENT(Animals)
public:
    platform::Ref<platform::SpriteRenderer> sr; // the creature's picture, hidden until released
    float speedMultiplier = 1;                  // its speed as a multiple of the boat's at release
    float speed = 0;                            // world units per second; 0 until released

    static void Describe(platform::TypeBuilder<Animals>& t);

    // Releases the creature with the boat's speed `boatSpeed` (units per second): shown, taken
    // out of its segment, moving.
    void Go(float boatSpeed);

    void Start() override; // hides the picture
    // Moves along the right axis by speed x scaled time; gone once it has swum under a rock wall.
    void Update() override;
    void OnBecameInvisible() override; // gone once out of view

    // Where the rock walls run, world units either side of the sea's middle: a creature swims
    // under them (they are drawn over it) and does not come out into the margins beyond.
    static constexpr float kUnderWall = 3.0f;
};

} // namespace game
