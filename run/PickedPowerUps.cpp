// The ends of the power-ups picked up on the sea (run/PowerUps.h): the diving mask, the coin
// magnet and X2. Their starts are the pickups' (run/BoatPickups.cpp).

#include "core/NullSafe.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"

namespace game {

void PowerUps::EndMask() {
    Show(maskBar, false);
    maskTargetPos = -1;
    maskTargetSpeed = maskRealSpeed;
}

void PowerUps::EndMagnet() {
    Show(magnetBar, false);
}

void PowerUps::EndX2() {
    s->pc->x2 = 1;
    Show(x2Bar, false);
}
} // namespace game
