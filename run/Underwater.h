#pragma once
// Underwater: whether the boat is under water, and the switch between the two worlds. A dive
// (the mask pickup or a comet) sets `dive` and plays "Dive"; the boat's motion step plays
// "Undive" when the flight is back at the surface. The underwater animation carries out the
// switch through the five operations below, at the moments its clips choose; `dive` stays set
// until White, so the boat counts as under water for the whole dive.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Animator;
}

namespace game {

class Scripts;

class Underwater : public platform::Component {
    PLATFORM_COMPONENT(Underwater)
public:
    static constexpr int kDivingOrder = 30;  // the boat's sprite under water: below the overlay
    static constexpr int kSurfaceOrder = 60; // and above water: over the things on the sea

    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> underwater; // the overlay: shown while diving and at a rebirth
    // Layer 1 "Dive" and "Undive", layer 2 "Reborn"; its events call the operations below.
    platform::Ref<platform::Animator> anim;
    bool dive = false; // the boat is under water

    static void Describe(platform::TypeBuilder<Underwater>& t);

    // Starts a dive (the mask pickup, a comet): under water from now on, overlay shown, "Dive".
    void GoUnder();

    void Dive();   // going under starts: the boat draws below the overlay; the shield's clock stops
    void Black();  // the boat is under: the underwater look and sound
    void White();  // back at the surface: the surface look and sound, the cruising speed
    void Undive(); // surfacing is over: hides the overlay
    void Reborn(); // the rebirth effect's bubbles
};

} // namespace game
