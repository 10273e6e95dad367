#include "training/TrainingCommands.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "run/TurnTiming.h"
#include "training/TrainingController.h"

#include <cmath>

namespace game {

void TrainingCommands::Describe(platform::TypeBuilder<TrainingCommands>& t) {
    t.MARLUNE_FIELD(tc)
        .MARLUNE_FIELD(currentRoute)
        .MARLUNE_FIELD(leftRight)
        .MARLUNE_FIELD(kickLeft)
        .MARLUNE_FIELD(kickRight)
        .MARLUNE_FIELD(refused)
        .MARLUNE_FIELD(drag)
        .MARLUNE_OPERATION(Turn);
}

MARLUNE_REGISTER(TrainingCommands)

void TrainingCommands::Turn(int turn) {
    if (turn == kRight)
        kickLeft = false;
    if (turn == kLeft)
        kickRight = false;
    if (!tc || !tc->anim)
        return;
    platform::Animator& anim = *tc->anim;
    float p = tc->SpeedPosition();
    if (!TurnAllowed(anim, p))
        return;

    bool left = turn == kLeft;
    const char* state = nullptr;
    if (left ? currentRoute > 0 : currentRoute < 2) {
        if (left)
            state = currentRoute == 1 ? "Turn Left 2" : "Turn Left 1";
        else
            state = currentRoute == 1 ? "Turn Right 2" : "Turn Right 1";
        currentRoute += left ? -1 : 1;
        if (tc->sounds)
            tc->sounds->PlayOneShot(tc->turnAudio, kTurnVolume);
    } else if (!(left ? kickLeft : kickRight)) {
        state = left ? "Turn Left 3" : "Turn Right 3";
        refused = true;
    } else {
        return;
    }
    anim.SetFloat("Turn", TurnFactor(p));
    anim.Play(state, 0, 0);
}

void TrainingCommands::OnPointerUp(const platform::PointerEvent&) {
    drag = true;
}

void TrainingCommands::OnDrag(const platform::PointerEvent& event) {
    if (!drag || !leftRight)
        return;
    platform::Vec2 d = event.position - event.pressPosition;
    if (d.Length() <= kSwipePixels)
        return;
    if (std::fabs(d.x) > std::fabs(d.y)) {
        Turn(d.x < 0 ? kLeft : kRight);
        drag = false;
    }
}

} // namespace game
