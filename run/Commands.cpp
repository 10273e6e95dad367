#include "run/Commands.h"

#include "core/Audio.h"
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
        .PLATFORM_OPERATION(Turn);
}

PLATFORM_REGISTER(Commands)

namespace {
// The clock is a float sum of frame times, so an interval of exactly 0.3 s can come out a few
// microseconds short; taps that far apart do not count as a double tap.
constexpr float kClockSlack = 1e-4f;
} // namespace

void Commands::Turn(int turn) {
    PlayerController& pc = *s->pc;
    bool diving = s->uw && s->uw->dive;
    if (RequestTurn({currentRoute, kickLeft, kickRight, refused}, pc.anim.Get(), pc.SpeedPosition(), turn,
                    !diving) == LaneTurn::Moved) {
        s->aud->Turn();
        s->tasks->Mission(4);
    }
}

void Commands::Update() {
    if (!leftRight || !s->pc->DeveloperMode())
        return;
    const platform::Input& input = services().Get<platform::Input>();
    if (input.GetKeyDown(platform::Key::Left) || input.GetKeyDown(platform::Key::A))
        Turn(kTurnLeft);
    if (input.GetKeyDown(platform::Key::Right) || input.GetKeyDown(platform::Key::D))
        Turn(kTurnRight);
}

void Commands::OnPointerClick(const platform::PointerEvent& event) {
    if (!s->pc->live || (event.position - event.pressPosition).Length() >= kTapPixels)
        return;
    if (event.time - lastClick < kDoubleTapSeconds - kClockSlack)
        s->pUps->Bubble();
    lastClick = event.time;
}

void Commands::OnPointerUp(const platform::PointerEvent&) {
    drag = true;
}

void Commands::OnDrag(const platform::PointerEvent& event) {
    if (!drag || !leftRight)
        return;
    Swipe swipe = ReadSwipe(event.position - event.pressPosition);
    if (swipe == Swipe::Left || swipe == Swipe::Right) {
        Turn(swipe == Swipe::Left ? kTurnLeft : kTurnRight);
        drag = false;
    } else if (swipe == Swipe::Down && s->pUps->maskBar && s->pUps->maskBar->activeSelf()) {
        drag = false;
        s->pUps->EndMask();
    }
}

} // namespace game
