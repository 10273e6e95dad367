#include "run/PowerUps.h"

#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "run/SaveMe.h"

namespace game {

void PowerUps::Describe(platform::TypeBuilder<PowerUps>& t) {
    t.Field("s", &PowerUps::s)
        .Field("anim", &PowerUps::anim)
        .Field("multiplierAnim", &PowerUps::multiplierAnim)
        .Field("bubbleBar", &PowerUps::bubbleBar)
        .Field("maskBar", &PowerUps::maskBar)
        .Field("magnetBar", &PowerUps::magnetBar)
        .Field("x2Bar", &PowerUps::x2Bar)
        .Field("magnet", &PowerUps::magnet)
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
        .Field("bubbleReborn", &PowerUps::bubbleReborn)
        .Field("magnetReborn", &PowerUps::magnetReborn)
        .Field("x2Reborn", &PowerUps::x2Reborn)
        .Field("bubbleRequests", &PowerUps::bubbleRequests)
        .Operation("CometRocket", &PowerUps::CometRocket)
        .Operation("Bubble", &PowerUps::Bubble)
        .Operation("EndMask", &PowerUps::EndMask)
        .Operation("StopPowerUps", &PowerUps::StopPowerUps)
        .Operation("ContinuePowerUps", &PowerUps::ContinuePowerUps);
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
