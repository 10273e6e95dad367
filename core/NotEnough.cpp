/*
 * Opens the prompt for a payment the player cannot afford. The two public methods differ only in
 * currency: each picks its panel, widgets and total, works out the missing amount and passes them
 * to Open. Open skips widgets the scene left unset, but the registry with its panels, dd and aud
 * must be there.
 */
#include "core/NotEnough.h"

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "registry/Scripts.h"
#include "ui/Panels.h"

#include <cstdlib>

namespace game {

void NotEnough::Describe(platform::TypeBuilder<NotEnough>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(neededCoins)
        .PLATFORM_FIELD(neededGold)
        .PLATFORM_FIELD(coinsRt)
        .PLATFORM_FIELD(goldRt)
        .PLATFORM_FIELD(coinOffers)
        .PLATFORM_FIELD(goldOffers)
        .PLATFORM_OPERATION(NotEnoughCoins)
        .PLATFORM_OPERATION(NotEnoughGold);
}

PLATFORM_REGISTER(NotEnough)

void NotEnough::NotEnoughCoins(int price, bool free) {
    // A price of 500 with 320 coins gives |320 - 500| = 180. This is a shortfall only while the
    // total is below the price.
    Open(s->panels->notEnoughCoinsPanel.Get(), neededCoins.Get(), coinsRt.Get(), coinOffers,
         std::abs(s->dd->totalCoin - price), free);
}

void NotEnough::NotEnoughGold(int price, bool free) {
    Open(s->panels->notEnoughGoldPanel.Get(), neededGold.Get(), goldRt.Get(), goldOffers,
         std::abs(s->dd->totalGold - price), free);
}

void NotEnough::Open(platform::GameObject* panel, platform::Text* needed, platform::UiRect* frame,
                     const std::vector<platform::Ref<platform::GameObject>>& offers, int shortfall,
                     bool free) {
    if (needed)
        needed->text = std::to_string(shortfall);
    if (frame)
        frame->size = {600, free ? 550.0f : 400.0f};
    // Set both ways, so an offer shown by an earlier prompt is hidden again.
    if (!offers.empty() && offers.front())
        offers.front()->SetActive(free);
    if (panel)
        panel->SetActive(true);
    s->aud->Need();
}

} // namespace game
