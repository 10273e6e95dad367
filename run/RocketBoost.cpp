// The rocket (run/PowerUps.h): from the stock, +3, +5, then +7 on the score multiplier for the
// rest of the run, the multiplier label changing colour with each.

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUpSteps.h"
#include "run/PowerUps.h"

namespace game {

using namespace powerups;

namespace {

// Multiplier bonus, label colour and colour state of the n-th rocket of a run (n from 0).
struct RocketBoost {
    int bonus;
    platform::Color PowerUps::*color;
    const char* colorState;
};
constexpr RocketBoost kRocketBoosts[PowerUps::kMaxPerRun] = {
    {3, &PowerUps::c3, "Color 1"}, {5, &PowerUps::c5, "Color 2"}, {7, &PowerUps::c7, "Color 3"}};

} // namespace

void PowerUps::Rocket() {
    DontDestroy& dd = *s->dd;
    dd.rocketEverUsed = true;
    if (rocket)
        return;
    if (dd.rocketHave <= 0) {
        NeedPanel(Carried::Rocket);
        return;
    }
    s->aud->UsePowerUp();
    s->tasks->Mission(MissionEvent::RocketUsed);
    rocket = true;
    Play(multiplierAnim, "Scale", 0);
    SetFloat(anim, "Rocket", 1);
    Play(anim, "Rocket Unfill", 4);
    ShowCount(rocketHaveText, --dd.rocketHave);
    const RocketBoost& boost = kRocketBoosts[rocketUsed++];
    PlayerController& pc = *s->pc;
    pc.rocket = boost.bonus;
    if (pc.multiplierText)
        pc.multiplierText->color = this->*boost.color;
    Play(multiplierAnim, boost.colorState, 1);
}

void PowerUps::PauseRocket() {
    SetFloat(anim, "Rocket", 0);
    if (rocketUsed < kMaxPerRun)
        rocket = false;
    else
        Play(anim, "Rocket End", 4);
}

void PowerUps::EndRocket() {
    Show(rocketBar, false);
}
} // namespace game
