/*
 * Runs the continue offer from opening to outcome. SaveMePanel prices and shows it; a paid bill or
 * a finished video then leads to Reborn, while SaveMeEnd swaps the run bar for the overall bar and
 * hands over to the chests or the results. saveMePower and saveMeFree outlive a single offer, so
 * each opening depends on the continues taken before it.
 */
#include "run/SaveMe.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "core/NotEnough.h"
#include "core/NullSafe.h"
#include "core/ResultsScreen.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void SaveMe::Describe(platform::TypeBuilder<SaveMe>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(freeSaveMe)
        .PLATFORM_FIELD(saveMeNeedGoldText)
        .PLATFORM_FIELD(saveMeTotalGoldText)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(price)
        .PLATFORM_FIELD(saveMePower)
        .PLATFORM_FIELD(saveMeFree)
        .PLATFORM_OPERATION(SaveMePanel)
        .PLATFORM_OPERATION(SaveMePay)
        .PLATFORM_OPERATION(SaveMeFree)
        .PLATFORM_OPERATION(SaveMeAfterAd)
        .PLATFORM_OPERATION(Reborn)
        .PLATFORM_OPERATION(SaveMeEnd)
        .PLATFORM_OPERATION(SaveMeSkip)
        .PLATFORM_OPERATION(PauseSaveMeCountdown);
}

PLATFORM_REGISTER(SaveMe)

void SaveMe::SaveMePanel() {
    if (saveMeFree)
        Show(freeSaveMe, false);
    Show(s->panels->saveMePanel, true);
    if (anim) {
        // SaveMePay can leave the speed at 0, so it is set back to 1 before the clip restarts from
        // time 0.
        anim->SetFloat("Speed", 1);
        anim->Play("Save Me", 0, 0);
    }
    if (saveMeTotalGoldText)
        saveMeTotalGoldText->text = std::to_string(s->dd->totalGold);
    // The clamp keeps the shift inside a 32-bit int: power 0 gives 1, power 3 gives 8, and 30 is
    // the last that fits.
    price = 1 << std::clamp(saveMePower, 0, 30);
    if (saveMeNeedGoldText)
        saveMeNeedGoldText->text = std::to_string(price);
}

void SaveMe::SaveMePay() {
    if (s->bill->Regulate(price, "Gold")) {
        s->aud->Button();
        // Raised only once the bill accepts, so a refused payment leaves the next price unchanged.
        ++saveMePower;
        Reborn();
    } else {
        PauseSaveMeCountdown(0);
        s->notEnough->NotEnoughGold(price, false);
    }
}

void SaveMe::SaveMeFree() {
    s->aud->Button();
    s->dd->PlayRewardFor(*this, "saveMe");
}

void SaveMe::SaveMeAfterAd() {
    saveMeFree = true;
    Reborn();
}

void SaveMe::Reborn() {
    Show(s->panels->saveMePanel, false);
    s->pc->Reborn();
}

void SaveMe::SaveMeEnd() {
    PlayerController& pc = *s->pc;
    Show(s->panels->saveMePanel, false);
    Show(pc.runBar, false);
    Show(pc.overallBar, true);
    pc.Status();
    if (s->chest->Waiting())
        s->chest->LuckyChestPanel();
    else
        s->results()->OpenResults();
}

void SaveMe::SaveMeSkip() {
    if (!anim)
        return;
    float t = anim->NormalizedTime(0);
    // Takes the first mark strictly ahead: at 0.45 it jumps to 0.6, and at exactly 0.3 also to
    // 0.6.
    for (float mark : {0.3f, 0.6f, 0.9f})
        if (t < mark) {
            anim->Play("Save Me", 0, mark);
            return;
        }
}

void SaveMe::PauseSaveMeCountdown(float value) {
    if (anim)
        anim->SetFloat("Speed", value);
}

} // namespace game
