/*
 * Turns numeric codes and pointer drags into lane turns: both routes end in Turn, which asks
 * RequestTurn for the move and plays the turn sound only when the result is Moved.
 */
#include "training/TrainingCommands.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "run/LaneChange.h"
#include "training/TrainingController.h"

namespace game {

void TrainingCommands::Describe(platform::TypeBuilder<TrainingCommands>& t) {
    t.PLATFORM_FIELD(tc)
        .PLATFORM_FIELD(currentRoute)
        .PLATFORM_FIELD(leftRight)
        .PLATFORM_FIELD(kickLeft)
        .PLATFORM_FIELD(kickRight)
        .PLATFORM_FIELD(refused)
        .PLATFORM_FIELD(drag)
        .Operation("Turn", PLATFORM_PICK(TurnCode));
}

PLATFORM_REGISTER(TrainingCommands)

void TrainingCommands::TurnCode(int turn) {
    // A code that TurnFromCode maps to no direction is ignored.
    if (std::optional<TurnDirection> direction = TurnFromCode(turn))
        Turn(*direction);
}

void TrainingCommands::Turn(TurnDirection turn) {
    platform::Animator* boat = tc ? tc->anim.Get() : nullptr;
    float p = boat ? tc->SpeedPosition() : 0;
    // With tc unset, boat is null and p is 0, so RequestTurn must not answer Moved for a null
    // boat: tc is dereferenced right after.
    if (RequestTurn({currentRoute, kickLeft, kickRight, refused}, boat, p, turn) == LaneTurn::Moved &&
        tc->sounds)
        tc->sounds->PlayOneShot(tc->turnAudio, kTurnVolume);
}

void TrainingCommands::OnPointerUp(const platform::PointerEvent&) {
    drag = true;
}

void TrainingCommands::OnDrag(const platform::PointerEvent& event) {
    // The offset is measured from the press point, not the previous event, so it covers the whole
    // gesture so far.
    LaneSwipe(event.position - event.pressPosition, drag, leftRight,
              [this](TurnDirection turn) { Turn(turn); });
}

} // namespace game
