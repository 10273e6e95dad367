#pragma once
// NotEnough: the prompts that open when a payment through the bill was refused. Each tells how
// much is missing and, where the caller allows it, offers a free gift for watching a video: the
// prompt is 550 high with the offer and 400 high without it (600 wide either way). The prompts
// are the panels Panels.notEnoughCoinsPanel and notEnoughGoldPanel; they close through
// Panels.Close, or by the free gift once granted.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace platform {
class Text;
class UiRect;
} // namespace platform

namespace game {

class Scripts;

class NotEnough : public platform::Component {
    PLATFORM_COMPONENT(NotEnough)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Text> neededCoins;                   // the missing amount on the coin prompt
    platform::Ref<platform::Text> neededGold;                    // the missing amount on the gold prompt
    platform::Ref<platform::UiRect> coinsRt;                     // the coin prompt's frame
    platform::Ref<platform::UiRect> goldRt;                      // the gold prompt's frame
    std::vector<platform::Ref<platform::GameObject>> coinOffers; // first: the free-coins offer
    std::vector<platform::Ref<platform::GameObject>> goldOffers; // first: the free-gold offer

    static void Describe(platform::TypeBuilder<NotEnough>& t);

    // Opens the coin prompt for a purchase of `price` coins; `free` shows the free-gift offer.
    void NotEnoughCoins(int price, bool free);
    // The same for gold.
    void NotEnoughGold(int price, bool free);

private:
    void Open(platform::GameObject* panel, platform::Text* needed, platform::UiRect* frame,
              const std::vector<platform::Ref<platform::GameObject>>& offers, int shortfall, bool free);
};

} // namespace game
