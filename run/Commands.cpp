#include "run/Commands.h"

#include "core/Audio.h"
#include "core/Scripts.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "quests/Tasks.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/TurnTiming.h"
#include "run/Underwater.h"

#include <cmath>

namespace game {

void Commands::Describe(platform::TypeBuilder<Commands>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(currentRoute)
        .MARLUNE_FIELD(leftRight)
        .MARLUNE_FIELD(kickLeft)
        .MARLUNE_FIELD(kickRight)
        .MARLUNE_FIELD(refused)
        .MARLUNE_FIELD(lastClick)
        .MARLUNE_FIELD(drag)
        .MARLUNE_OPERATION(Turn);
}

MARLUNE_REGISTER(Commands)

namespace {
// The clock is a float sum of frame times, so an interval of exactly 0.3 s can come out a few
// microseconds short; taps that far apart do not count as a double tap.
constexpr float kClockSlack = 1e-4f;
} // namespace

void Commands::Turn(int turn) {
    if (kickLeft && turn == kRight)
        kickLeft = false;
    if (kickRight && turn == kLeft)
        kickRight = false;

    PlayerController& pc = *s->pc;
    platform::Animator* anim = pc.anim.Get();
    if (!anim)
        return;
    float p = pc.SpeedPosition();
    if (!TurnAllowed(*anim, p))
        return;
    float k = TurnFactor(p);

    bool left = turn == kLeft;
    bool atEdge = left ? currentRoute <= 0 : currentRoute >= 2;
    if (!atEdge) {
        s->aud->Turn();
        if (left)
            PlayTurn(currentRoute == 1 ? "Turn Left 2" : "Turn Left 1", k);
        else
            PlayTurn(currentRoute == 1 ? "Turn Right 2" : "Turn Right 1", k);
        currentRoute += left ? -1 : 1;
        s->tasks->Mission(4);
        return;
    }
    if (s->uw->dive || (left ? kickLeft : kickRight))
        return;
    PlayTurn(left ? "Turn Left 3" : "Turn Right 3", k);
    refused = true;
}

void Commands::PlayTurn(const char* state, float k) {
    platform::Animator& anim = *s->pc->anim;
    anim.SetFloat("Turn", k);
    anim.Play(state, 0, 0);
}

void Commands::Update() {
    if (!leftRight || !s->pc->DeveloperMode())
        return;
    const platform::Input& input = engine().input();
    if (input.GetKeyDown(platform::Key::Left) || input.GetKeyDown(platform::Key::A))
        Turn(kLeft);
    if (input.GetKeyDown(platform::Key::Right) || input.GetKeyDown(platform::Key::D))
        Turn(kRight);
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
    platform::Vec2 d = event.position - event.pressPosition;
    if (d.Length() <= kSwipePixels)
        return;
    float ax = std::fabs(d.x), ay = std::fabs(d.y);
    if (ax > ay) {
        Turn(d.x > 0 ? kRight : kLeft);
        drag = false;
    } else if (s->pUps->maskBar && s->pUps->maskBar->activeSelf() && d.y < 0 && ax < ay) {
        drag = false;
        s->pUps->EndMask();
    }
}

} // namespace game
