#pragma once
// PowerUps: the carried power-ups and their bars. The multiplier colours, the flight targets, the
// selected boat's shield, the mask bar and the end of a mask dive are here; using the carried
// power-ups is not yet: Bubble only counts the requests.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class PowerUps : public platform::Component {
    MARLUNE_COMPONENT(PowerUps)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> maskBar; // showing while a mask dive runs
    platform::Color c0;
    platform::Color c3;
    platform::Color c5;
    platform::Color c7;
    platform::Ref<platform::GameObject> balloon;
    float cometTargetPos = 0;
    float cometTargetSpeed = 0;
    float cometRealSpeed = 0;
    float maskTargetPos = 0;
    float maskTargetSpeed = 0;
    float maskRealSpeed = 0;
    int bubbleRequests = 0; // bubble shields asked for by a double tap

    static void Describe(platform::TypeBuilder<PowerUps>& t);
    void CometRocket();
    // Use a bubble shield (a double tap during a live run).
    void Bubble();
    // Ends the mask dive: hides the mask bar and steers back up to the speed of the pickup.
    void EndMask();
};

} // namespace game
