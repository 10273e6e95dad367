/*
 * Turns a watched rewarded video into a gift. GetFree hands this object and its key to DontDestroy
 * and grants nothing itself; the grant comes when SetFree is called with a gift number. SetFree
 * raises the coin and gold totals through AddTotals, or a stock counter in DontDestroy, then
 * updates the texts, panels and bar animation that go with the gift. The null checks let a gift be
 * placed without the texts.
 */
#include "ads/Free.h"

#include "core/Audio.h"
#include "core/Bars.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/system/Random.h"
#include "platform/ui/Text.h"
#include "registry/Scripts.h"
#include "run/PowerUps.h"
#include "ui/Panels.h"

namespace game {

void Free::Describe(platform::TypeBuilder<Free>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(rewardText)
        .PLATFORM_FIELD(youHaveText)
        .PLATFORM_FIELD(freeButton)
        .PLATFORM_FIELD(panel)
        .PLATFORM_FIELD(key)
        .PLATFORM_OPERATION(GetFree)
        .PLATFORM_OPERATION(SetFree);
}

PLATFORM_REGISTER(Free)

int RandomFreeCoins(platform::Random& random) {
    // One draw picks the tier and a second the amount, with the upper bound of Range left out. For
    // example, v = 0.07 fails the first test and passes the second, so a Range result of 123
    // becomes 1230 coins.
    float v = random.Value();
    if (v > 0.1f)
        return random.Range(50, 501);
    if (v > 0.05f)
        return random.Range(50, 501) * 10;
    return random.Range(500, 1001) * 10;
}

std::string FreeCoinsText(int coins) {
    return "You got " + std::to_string(coins) + " \nCoins!";
}

void Free::GetFree() {
    s->aud->Button();
    s->dd->PlayRewardFor(*this, key);
}

void Free::SetFree(int free) {
    DontDestroy& dd = *s->dd;
    Panels& panels = *s->panels;
    switch (free) {
    case 0: {
        int coins = RandomFreeCoins(services().Get<platform::Random>());
        AddTotals(coins, 0);
        if (rewardText)
            rewardText->text = FreeCoinsText(coins);
        s->bars->PlayAnimation("Free Coin");
        if (panel)
            panels.Close(panels.notEnoughCoinsPanel.Get());
        break;
    }
    case 1:
        AddTotals(0, 2);
        if (rewardText)
            rewardText->text = "You got 2 Gold!";
        s->bars->PlayAnimation("Free Gold");
        if (panel)
            panels.Close(panels.notEnoughGoldPanel.Get());
        break;
    case 2:
        AddCount(dd.bubbleHave, 3);
        // Outside a panel the shields are still granted, but the count, the button and bubbleFree
        // are left alone.
        if (panel) {
            ShowCount(dd.bubbleHave);
            s->pUps->bubbleFree = true;
        }
        s->bars->PlayAnimation("Free Bubble");
        break;
    case 3:
        AddCount(dd.cometHave, 1);
        if (panel)
            ShowCount(dd.cometHave);
        s->bars->PlayAnimation("Free Comet");
        break;
    case 4:
        AddCount(dd.rocketHave, 1);
        if (panel)
            ShowCount(dd.rocketHave);
        s->bars->PlayAnimation("Free Rocket");
        break;
    case 5:
        AddTotals(500, 0);
        if (rewardText)
            rewardText->text = "You got 500 Coins!";
        Show(freeButton, false);
        s->bars->PlayAnimation("Free Coin");
        break;
    default:
        break;
    }
}

void Free::AddTotals(int coins, int gold) {
    DontDestroy& dd = *s->dd;
    // Both old values must be taken before the additions, because the counting animation starts
    // from them. A gold gift passes 0 coins, so its old and new coin totals are equal.
    dd.oldTotalCoin = dd.totalCoin;
    dd.oldTotalGold = dd.totalGold;
    AddCount(dd.totalCoin, coins);
    AddCount(dd.totalGold, gold);
    dd.Invoke("Regulate", 2);
}

void Free::ShowCount(int count) {
    if (youHaveText)
        youHaveText->text = std::to_string(count);
    Show(freeButton, false);
}

} // namespace game
