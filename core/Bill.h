#pragma once
// Bill: every payment of coins or gold. Regulate checks the balance, deducts, refreshes the
// totals bar, pops up the bill with the amount over the totals bar when that bar is on screen,
// and reports the spending to the missions (CoinsSpent or GoldSpent) after setting
// `spent`, which the spending tasks add up.
//
// A refused payment changes nothing, shows nothing and plays nothing; the caller then opens
// the not-enough prompt of that currency (NotEnough).

#include "platform/object/TypeBuilder.h"

#include <string>

namespace platform {
class Animator;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Bill : public platform::Component {
    PLATFORM_COMPONENT(Bill)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> coinBill; // pops up over the coin total
    platform::Ref<platform::GameObject> goldBill; // pops up over the gold total
    platform::Ref<platform::Text> coinBillText;
    platform::Ref<platform::Text> goldBillText;
    platform::Ref<platform::Animator> anim; // "Coin Bill" and "Gold Bill" on layer 1
    int spent = 0;                          // the amount of the last payment

    static void Describe(platform::TypeBuilder<Bill>& t);

    // Pays `price` in `currency`, "Coin" or "Gold": true after deducting; false, with nothing
    // changed, when the balance is below the price or the currency is neither.
    bool Regulate(int price, const std::string& currency);
    // Pays as Regulate; a refused payment opens the not-enough prompt of the currency
    // (NotEnough), with the free-gift offer when `offerGift`. True after paying.
    bool PayOrPrompt(int price, const std::string& currency, bool offerGift);
    // The bills: shown with "-" and the price grouped as 1.500 ("0,0" with full stops), the Buy
    // cue, and the pop-up animation from its start.
    void ShowBillCoin(int price);
    void ShowBillGold(int price);

private:
    void ShowBill(platform::GameObject* bill, platform::Text* text, const char* state, int price);
};

} // namespace game
