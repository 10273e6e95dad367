#include "run/PowerUps.h"

#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "run/SaveMe.h"

namespace game {

void PowerUps::Describe(platform::TypeBuilder<PowerUps>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(multiplierAnim)
        .MARLUNE_FIELD(bubbleBar)
        .MARLUNE_FIELD(maskBar)
        .MARLUNE_FIELD(magnetBar)
        .MARLUNE_FIELD(x2Bar)
        .MARLUNE_FIELD(magnet)
        .MARLUNE_FIELD(cometHaveText)
        .MARLUNE_FIELD(rocketHaveText)
        .MARLUNE_FIELD(c0)
        .MARLUNE_FIELD(c3)
        .MARLUNE_FIELD(c5)
        .MARLUNE_FIELD(c7)
        .MARLUNE_FIELD(balloon)
        .MARLUNE_FIELD(cometTargetPos)
        .MARLUNE_FIELD(cometTargetSpeed)
        .MARLUNE_FIELD(cometRealSpeed)
        .MARLUNE_FIELD(maskTargetPos)
        .MARLUNE_FIELD(maskTargetSpeed)
        .MARLUNE_FIELD(maskRealSpeed)
        .MARLUNE_FIELD(bubbleReborn)
        .MARLUNE_FIELD(magnetReborn)
        .MARLUNE_FIELD(x2Reborn)
        .MARLUNE_FIELD(bubbleRequests)
        .MARLUNE_OPERATION(CometRocket)
        .MARLUNE_OPERATION(Bubble)
        .MARLUNE_OPERATION(EndMask)
        .MARLUNE_OPERATION(StopPowerUps)
        .MARLUNE_OPERATION(ContinuePowerUps);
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

void PowerUps::StopPowerUps() {
    SaveMe& saveMe = *s->saveMe;
    if (bubbleBar && bubbleBar->activeSelf()) {
        if (balloon && balloon->activeSelf()) {
            bubbleReborn = 0;
            balloon->SetActive(false);
            saveMe.Invoke("Reborn", 1);
        } else {
            bubbleReborn = anim ? anim->NormalizedTime(0) : 1;
            saveMe.Invoke("SaveMePanel", 2);
        }
        if (anim)
            anim->Play("Idle", 0, 0);
        bubbleBar->SetActive(false);
    } else {
        bubbleReborn = 1;
        saveMe.Invoke("SaveMePanel", 2);
    }
}

void PowerUps::ContinuePowerUps() {
    if (bubbleReborn < 1 && bubbleBar) {
        bubbleBar->SetActive(true);
        if (anim)
            anim->Play("Bubble Unfill", 0, bubbleReborn);
    }
}

} // namespace game
