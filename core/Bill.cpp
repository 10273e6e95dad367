/*
 * Takes a price from one of two balances, or refuses and leaves both as they were. Regulate
 * checks, shows the bill, deducts, refreshes the shown total and then reports to the missions;
 * PayOrPrompt wraps it and answers a refusal with a prompt.
 */
#include "core/Bill.h"

#include "core/Audio.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NotEnough.h"
#include "core/RunView.h"
#include "platform/anim/Animator.h"
#include "platform/system/NumberFormat.h"
#include "platform/ui/Text.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"

namespace game {

void Bill::Describe(platform::TypeBuilder<Bill>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(coinBill)
        .PLATFORM_FIELD(goldBill)
        .PLATFORM_FIELD(coinBillText)
        .PLATFORM_FIELD(goldBillText)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(spent)
        .PLATFORM_OPERATION(Regulate)
        .PLATFORM_OPERATION(ShowBillCoin)
        .PLATFORM_OPERATION(ShowBillGold);
}

PLATFORM_REGISTER(Bill)

bool Bill::PayOrPrompt(int price, const std::string& currency, bool offerGift) {
    if (Regulate(price, currency))
        return true;
    if (currency == "Coin")
        s->notEnough->NotEnoughCoins(price, offerGift);
    else if (currency == "Gold")
        s->notEnough->NotEnoughGold(price, offerGift);
    return false;
}

bool Bill::Regulate(int price, const std::string& currency) {
    const bool coins = currency == "Coin";
    if (!coins && currency != "Gold")
        return false;
    // A reference to the stored balance, so AddCount below changes the player's total itself.
    int& total = coins ? s->dd->totalCoin : s->dd->totalGold;
    if (price < 0 || total < price) // a negative price would pay the player
        return false;
    RunView& run = *s->run();
    // The Buy cue belongs to the bill, so a payment made while the totals are hidden is silent.
    if (run.TotalsShown()) {
        if (coins)
            ShowBillCoin(price);
        else
            ShowBillGold(price);
    }
    // The check above guarantees total >= price, so the balance can't go below zero: 500 less 120
    // leaves 380. ShowTotal must follow, as it is handed the new balance.
    AddCount(total, -std::int64_t{price});
    run.ShowTotal(coins, total);
    spent = price;
    s->tasks->Mission(coins ? MissionEvent::CoinsSpent : MissionEvent::GoldSpent);
    return true;
}

void Bill::ShowBillCoin(int price) {
    ShowBill(coinBill.Get(), coinBillText.Get(), "Coin Bill", price);
}

void Bill::ShowBillGold(int price) {
    ShowBill(goldBill.Get(), goldBillText.Get(), "Gold Bill", price);
}

void Bill::ShowBill(platform::GameObject* bill, platform::Text* text, const char* state, int price) {
    if (bill)
        bill->SetActive(true);
    s->aud->Buy();
    if (text)
        text->text = std::string("-").append(platform::NumberFormat::FormatGrouped(price));
    // Playing from time 0 restarts the pop-up when a second payment comes while the first bill
    // still shows.
    if (anim)
        anim->Play(state, 1, 0);
}

} // namespace game
