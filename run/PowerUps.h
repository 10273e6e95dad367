#pragma once
// PowerUps: the carried power-ups and their bars. The multiplier colours, the flight targets and the selected boat's shield are here; using the power-ups is not yet.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class PowerUps : public platform::Component {
    MARLUNE_COMPONENT(PowerUps)
public:
    platform::Ref<Scripts> s;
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

    static void Describe(platform::TypeBuilder<PowerUps>& t);
    void CometRocket();
};

} // namespace game
