#include "run/PowerUps.h"

#include "core/Scripts.h"

namespace game {

void PowerUps::Describe(platform::TypeBuilder<PowerUps>& t) {
    t.Field("s", &PowerUps::s)
        .Field("maskBar", &PowerUps::maskBar)
        .Field("c0", &PowerUps::c0)
        .Field("c3", &PowerUps::c3)
        .Field("c5", &PowerUps::c5)
        .Field("c7", &PowerUps::c7)
        .Field("balloon", &PowerUps::balloon)
        .Field("cometTargetPos", &PowerUps::cometTargetPos)
        .Field("cometTargetSpeed", &PowerUps::cometTargetSpeed)
        .Field("cometRealSpeed", &PowerUps::cometRealSpeed)
        .Field("maskTargetPos", &PowerUps::maskTargetPos)
        .Field("maskTargetSpeed", &PowerUps::maskTargetSpeed)
        .Field("maskRealSpeed", &PowerUps::maskRealSpeed)
        .Field("bubbleRequests", &PowerUps::bubbleRequests)
        .Operation("CometRocket", &PowerUps::CometRocket)
        .Operation("Bubble", &PowerUps::Bubble)
        .Operation("EndMask", &PowerUps::EndMask);
}

MARLUNE_REGISTER(PowerUps)

void PowerUps::CometRocket() {}

void PowerUps::Bubble() {
    ++bubbleRequests;
}

void PowerUps::EndMask() {
    if (maskBar)
        maskBar->SetActive(false);
    maskTargetPos = -1;
    maskTargetSpeed = maskRealSpeed;
}

} // namespace game
