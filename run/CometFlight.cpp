// The comet (run/PowerUps.h): from the stock, a flight under water, up and far ahead, landing
// blinking; at most three a run, each higher and faster than the last.

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/Commands.h"
#include "run/PlayerController.h"
#include "run/PowerUpSteps.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

namespace game {

using namespace powerups;

namespace {

// Flight targets of the n-th comet of a run (n from 0).
struct CometFlight {
    float targetPos, targetSpeed, realSpeed;
};
constexpr CometFlight kCometFlights[PowerUps::kMaxPerRun] = {{4, 20, 7}, {8, 25, 9}, {12, 30, 11}};

} // namespace

void PowerUps::Comet() {
    DontDestroy& dd = *s->dd;
    dd.cometEverUsed = true;
    if (comet)
        return;
    if (Showing(maskBar)) {
        // The mask holds the boat under water and its flight would swallow the comet's: the
        // comet is refused, nothing spent.
        s->aud->Need();
        return;
    }
    if (dd.cometHave <= 0) {
        NeedPanel(Carried::Comet);
        return;
    }
    s->aud->UsePowerUp();
    s->tasks->Mission(MissionEvent::CometUsed);
    comet = true;
    s->uw->GoUnder();
    PlayerController& pc = *s->pc;
    s->com->leftRight = true;
    pc.jump = false;
    pc.accelerate = false;
    pc.comet = true;
    SetFloat(anim, "Comet", 1);
    Play(anim, "Comet Unfill", 2);
    ShowCount(cometHaveText, --dd.cometHave);
    const CometFlight& flight = kCometFlights[cometUsed++];
    cometTargetPos = flight.targetPos;
    cometTargetSpeed = flight.targetSpeed;
    cometRealSpeed = flight.realSpeed;
}

void PowerUps::PauseComet() {
    SetFloat(anim, "Comet", 0);
    if (cometUsed < kMaxPerRun)
        comet = false;
    else
        Play(anim, "Comet End", 2); // the last comet of the run: the bar fades out (EndComet)
}

void PowerUps::EndComet() {
    Show(cometBar, false);
}
} // namespace game
