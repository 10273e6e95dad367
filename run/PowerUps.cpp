/*
 * Shows the power-up bars, freezes them at a crash and sets them going again at a rebirth.
 * StopPowerUps stores how far the bubble, magnet and X2 bars had run in the three `...Reborn`
 * fields, where 1 means nothing to resume, and ContinuePowerUps reads them back, so the two must
 * agree on that meaning. The comet and rocket bars have no stored position: ShowCarried works them
 * out from stock and use counts, both early in the run and after a rebirth. NeedPanel is the
 * separate path that halts the run when stock is empty.
 */
#include "run/PowerUps.h"

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUpSteps.h"
#include "run/Resume.h"
#include "run/SaveMe.h"
#include "ui/Panels.h"

#include <string>

namespace game {

void PowerUps::Describe(platform::TypeBuilder<PowerUps>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(multiplierAnim)
        .PLATFORM_FIELD(bubbleBar)
        .PLATFORM_FIELD(cometBar)
        .PLATFORM_FIELD(rocketBar)
        .PLATFORM_FIELD(maskBar)
        .PLATFORM_FIELD(magnetBar)
        .PLATFORM_FIELD(x2Bar)
        .PLATFORM_FIELD(magnet)
        .PLATFORM_FIELD(freeBubble)
        .PLATFORM_FIELD(bubbleHaveText)
        .PLATFORM_FIELD(cometHaveText)
        .PLATFORM_FIELD(rocketHaveText)
        .PLATFORM_FIELD(youHaveBubble)
        .PLATFORM_FIELD(youHaveComet)
        .PLATFORM_FIELD(youHaveRocket)
        .PLATFORM_FIELD(c0)
        .PLATFORM_FIELD(c3)
        .PLATFORM_FIELD(c5)
        .PLATFORM_FIELD(c7)
        .PLATFORM_FIELD(cometTargetPos)
        .PLATFORM_FIELD(cometTargetSpeed)
        .PLATFORM_FIELD(cometRealSpeed)
        .PLATFORM_FIELD(maskTargetPos)
        .PLATFORM_FIELD(maskTargetSpeed)
        .PLATFORM_FIELD(maskRealSpeed)
        .PLATFORM_FIELD(bubbleFree)
        .PLATFORM_FIELD(balloon)
        .PLATFORM_FIELD(cometUsed)
        .PLATFORM_FIELD(rocketUsed)
        .PLATFORM_FIELD(bubbleReborn)
        .PLATFORM_FIELD(magnetReborn)
        .PLATFORM_FIELD(x2Reborn)
        .PLATFORM_FIELD(bubble)
        .PLATFORM_FIELD(comet)
        .PLATFORM_FIELD(rocket)
        .PLATFORM_OPERATION(Bubble)
        .PLATFORM_OPERATION(Comet)
        .PLATFORM_OPERATION(Rocket)
        .PLATFORM_OPERATION(CometRocket)
        .PLATFORM_OPERATION(PauseBubble)
        .PLATFORM_OPERATION(EndBubble)
        .PLATFORM_OPERATION(PauseComet)
        .PLATFORM_OPERATION(PauseRocket)
        .PLATFORM_OPERATION(EndComet)
        .PLATFORM_OPERATION(EndRocket)
        .PLATFORM_OPERATION(EndMask)
        .PLATFORM_OPERATION(EndMagnet)
        .PLATFORM_OPERATION(EndX2)
        .PLATFORM_OPERATION(StopPowerUps)
        .PLATFORM_OPERATION(ContinuePowerUps);
}

PLATFORM_REGISTER(PowerUps)

using namespace powerups;

void PowerUps::ShowFirst(const Ref<platform::GameObject>& bar) {
    if (!bar)
        return;
    bar->SetActive(true);
    bar->transform().SetAsFirstSibling();
}

// Only the renderer is switched. The shield object stays active, so StopPowerUps still finds the
// shield up while its sprite is hidden.
void PowerUps::ShowShieldSprite(bool on) {
    if (balloon)
        if (auto* sprite = balloon->GetComponent<platform::SpriteRenderer>())
            sprite->SetEnabled(on);
}

// The animator parameter sets the bar's pace: level 2 gives 7 / 3, about 2.33, and level 6 gives
// 1. Setting it also releases a bar that StopPowerUps froze with 0.
void PowerUps::FillBar(const char* state, int layer, const char* parameter, int level, float normalizedTime) {
    Play(anim, state, layer, normalizedTime);
    SetFloat(anim, parameter, 7.0f / (level + 1));
}

// Halts the run as well as opening the panel, so whatever closes the panel has to restore the time
// scale, the sound, `playing` and the run's HUD. The panel's count is written as a literal 0,
// because the request is made with no stock left.
void PowerUps::NeedPanel(Carried kind) {
    PlayerController& pc = *s->pc;
    s->aud->Need();
    s->resume->speedUp = false;
    services().Get<platform::Time>().SetTimeScale(0);
    pc.playing = false;
    services().Get<platform::AudioSystem>().SetListenerPaused(true);
    Show(pc.runBar, false);
    Show(pc.overallBar, true);
    pc.Status();
    Panels& panels = *s->panels;
    switch (kind) {
    case Carried::Bubble:
        ShowCount(youHaveBubble, 0);
        // The free offer is hidden once it has been granted in this run; otherwise its state is
        // left alone.
        if (bubbleFree)
            Show(freeBubble, false);
        Show(panels.needBubblesPanel, true);
        break;
    case Carried::Comet:
        ShowCount(youHaveComet, 0);
        Show(panels.needCometsPanel, true);
        break;
    case Carried::Rocket:
        ShowCount(youHaveRocket, 0);
        Show(panels.needRocketsPanel, true);
        break;
    }
}

void PowerUps::CometRocket() {
    // A boat that crashed within the first second keeps its bars hidden, as after any crash.
    if (!s->pc->live)
        return;
    ShowCarried();
}

// A bar shows for a player with stock or with past use, so it can appear with a count of 0. Three
// uses in this run keep it hidden whatever the stock. Each bar is moved to first place in turn, so
// when both show and share a parent, the rocket bar ends up ahead of the comet bar.
void PowerUps::ShowCarried() {
    const DontDestroy& dd = *s->dd;
    if ((dd.cometEverUsed || dd.cometHave > 0) && cometUsed < kMaxPerRun) {
        ShowFirst(cometBar);
        ShowCount(cometHaveText, dd.cometHave);
        SetFloat(anim, "Comet Unfill", 1);
    }
    if ((dd.rocketEverUsed || dd.rocketHave > 0) && rocketUsed < kMaxPerRun) {
        ShowFirst(rocketBar);
        ShowCount(rocketHaveText, dd.rocketHave);
        SetFloat(anim, "Rocket Unfill", 1);
    }
}

void PowerUps::StopPowerUps() {
    Show(cometBar, false);
    Show(rocketBar, false);
    SaveMe& saveMe = *s->saveMe;
    if (Showing(bubbleBar)) {
        // A raised shield is spent on the crash: 0 makes the rebirth play the bar's closing from
        // its beginning, without the shield. If the shield had already gone, the bar was only
        // closing and its position is kept instead.
        if (Showing(balloon)) {
            bubbleReborn = 0;
            Show(balloon, false);
            saveMe.Invoke("Reborn", 1);
        } else {
            // The position has to be read before "Idle" is played on the same layer below, which
            // would replace it. Without an animator there is nothing to resume, hence 1.
            bubbleReborn = anim ? anim->NormalizedTime(0) : 1;
            saveMe.Invoke("SaveMePanel", 2);
        }
        Play(anim, "Idle", 0);
        Show(bubbleBar, false);
    } else {
        bubbleReborn = 1;
        saveMe.Invoke("SaveMePanel", 2);
    }
    // Speed 0 freezes the layer and its position is kept: a bar stopped at 0.4 starts again from
    // 0.4. X2 below follows the same pattern on layer 7.
    if (Showing(magnetBar)) {
        SetFloat(anim, "Magnet", 0);
        magnetReborn = anim ? anim->NormalizedTime(6) : 1;
        Show(magnetBar, false);
    } else {
        magnetReborn = 1;
    }
    if (Showing(x2Bar)) {
        SetFloat(anim, "X2", 0);
        x2Reborn = anim ? anim->NormalizedTime(7) : 1;
        Show(x2Bar, false);
    } else {
        x2Reborn = 1;
    }
    // This runs even with the bar hidden, since the magnet may still be delivering its last coins.
    Show(magnet, false);
}

void PowerUps::ContinuePowerUps() {
    // The crash hid the comet and rocket bars: they come back for what is left in stock.
    ShowCarried();
    const DontDestroy& dd = *s->dd;
    // A stored 0 passes this test too, which is how the bar of a spent shield gets to close.
    if (bubbleReborn < 1) {
        Show(bubbleBar, true);
        Play(anim, "Bubble Unfill", 0, bubbleReborn);
    }
    // The magnet and its bar must both be back before the Magnet's next Update, which would switch
    // it off if it found the bar hidden and no coins listed.
    if (magnetReborn < 1) {
        Show(magnet, true);
        Show(magnetBar, true);
        FillBar("Magnet Fill", 6, "Magnet", dd.magnetDuration, magnetReborn);
    }
    if (x2Reborn < 1) {
        Show(x2Bar, true);
        FillBar("X2 Fill", 7, "X2", dd.x2Duration, x2Reborn);
    }
}

} // namespace game
