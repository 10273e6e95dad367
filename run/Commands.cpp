/*
 * Turns taps, drags and developer keys into lane changes, bubble shields and the early end of a
 * mask dive. The lane changes here all pass through Turn, which hands the lane state to
 * RequestTurn and reports only completed moves. Two fields carry memory between pointer events:
 * lastClick pairs taps, and drag tells whether the current touch may still act.
 */
#include "run/Commands.h"

#include "core/Audio.h"
#include "core/Comfort.h"
#include "core/MissionEvent.h"
#include "platform/anim/Animator.h"
#include "platform/input/Input.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/LaneChange.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

namespace game {

void Commands::Describe(platform::TypeBuilder<Commands>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(currentRoute)
        .PLATFORM_FIELD(leftRight)
        .PLATFORM_FIELD(kickLeft)
        .PLATFORM_FIELD(kickRight)
        .PLATFORM_FIELD(refused)
        .PLATFORM_FIELD(lastClick)
        .PLATFORM_FIELD(drag)
        .Operation("Turn", PLATFORM_PICK(TurnCode));
}

PLATFORM_REGISTER(Commands)

namespace {
// The clock is a float sum of frame times, so an interval of exactly 0.3 s can come out a few
// microseconds short; taps that far apart do not count as a double tap.
constexpr float kClockSlack = 1e-4f;
} // namespace

// An unknown code comes back as an empty optional and is dropped here.
void Commands::TurnCode(int turn) {
    if (std::optional<TurnDirection> direction = TurnFromCode(turn))
        Turn(*direction);
}

void Commands::Turn(TurnDirection turn) {
    PlayerController& pc = *s->pc;
    bool diving = s->uw && s->uw->dive;
    // A refused turn gives no turn sound and does not count for missions.
    if (RequestTurn({currentRoute, kickLeft, kickRight, refused}, pc.anim.Get(), pc.SpeedPosition(), turn,
                    !diving) == LaneTurn::Moved) {
        s->aud->Turn();
        s->tasks->Mission(MissionEvent::LaneSwitched);
    }
}

void Commands::Update() {
    if (!leftRight || !s->pc->DeveloperMode())
        return;
    const platform::Input& input = services().Get<platform::Input>();
    // Arrow and letter are joined in one test, so pressing both in the same frame gives one turn.
    if (input.GetKeyDown(platform::Key::Left) || input.GetKeyDown(platform::Key::A))
        Turn(TurnDirection::Left);
    if (input.GetKeyDown(platform::Key::Right) || input.GetKeyDown(platform::Key::D))
        Turn(TurnDirection::Right);
}

void Commands::OnPointerClick(const platform::PointerEvent& event) {
    // A press that moved 10 pixels or more is a swipe; it returns before lastClick is touched and
    // so cannot be half of a double tap.
    if (!s->pc->live || (event.position - event.pressPosition).Length() >= kTapPixels)
        return;
    if (event.time - lastClick < kDoubleTapSeconds - kClockSlack) {
        s->pUps->Bubble();
    } else if (leftRight && s->comfort() && s->comfort()->SteersByTaps()) {
        Swipe tap =
            ReadTap(event.position, static_cast<float>(services().Get<platform::Input>().screenWidth()));
        if (tap != Swipe::None)
            Turn(tap == Swipe::Left ? TurnDirection::Left : TurnDirection::Right);
    }
    // Stored after a double tap too, so a quick third tap pairs with the second. Bubble ignores
    // the call while a shield is up.
    lastClick = event.time;
}

void Commands::OnPointerUp(const platform::PointerEvent&) {
    drag = true;
}

void Commands::OnDrag(const platform::PointerEvent& event) {
    Swipe swipe = LaneSwipe(event.position - event.pressPosition, drag, leftRight,
                            [this](TurnDirection turn) { Turn(turn); });
    if (swipe == Swipe::Down && s->pUps->maskBar && s->pUps->maskBar->activeSelf()) {
        // Ends this touch's say until OnPointerUp, so further drag events of the same swipe do not
        // call EndMask again.
        drag = false;
        s->pUps->EndMask();
    }
}

} // namespace game
