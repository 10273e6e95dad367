/*
 * Checks how a purchase is paid. Regulate takes the price from the coin or gold total if the
 * balance covers it, records it in spent and, while the totals are on screen, shows a bill with a
 * sound. A refusal changes neither total, label nor spent. NotEnough opens the prompt with the
 * shortfall, and PayOrPrompt joins the two steps. The tests set the balances directly, then read
 * back the data, labels, panels, animator and event counts.
 */
#include "core/Bill.h"
#include "core/NotEnough.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using game::Bill;
using game::NotEnough;

namespace {

class BillTest : public GameTest {
protected:
    void SetUp() override { Boot(); }

    Bill& bill() { return *scripts().bill; }
    NotEnough& notEnough() { return *scripts().notEnough; }
    game::Panels& panels() { return *scripts().panels; }
    // Gives the running count for the clip, so a test takes it before the action and compares
    // afterwards.
    int Cues(const char* clip) {
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()).Count("UI", clip);
    }
};

TEST_F(BillTest, APaymentUpToTheBalanceGoesThroughAndOneMoreIsRefused) {
    struct Case {
        const char* currency;
        int balance, price;
        bool paid;
        int event;
    };
    // The edge lies at the balance itself: 500 of 500 is paid, 501 is refused. A price of 0 on an
    // empty purse counts as a payment and is reported like the others.
    const Case cases[] = {
        {"Coin", 500, 500, true, 71}, {"Coin", 500, 501, false, 71}, {"Coin", 500, 120, true, 71},
        {"Gold", 7, 7, true, 72},     {"Gold", 7, 8, false, 72},     {"Coin", 0, 0, true, 71},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.balance) + " " +
                     std::to_string(c.price));
        const bool coin = std::string(c.currency) == "Coin";
        int& balance = coin ? dd().totalCoin : dd().totalGold;
        Text& label = coin ? *pc().totalCoinText : *pc().totalGoldText;
        balance = c.balance;
        // Neither "shown" nor -1 can come from these payments, so a refusal that wrote to the
        // label or to spent would be noticed. With 500 coins, a price of 120 gives "380" and 120,
        // while 501 leaves both marks in place.
        label.text = "shown";
        bill().spent = -1;
        int events = Events(c.event);

        EXPECT_EQ(bill().Regulate(c.price, c.currency), c.paid);
        EXPECT_EQ(balance, c.paid ? c.balance - c.price : c.balance);
        EXPECT_EQ(label.text, c.paid ? std::to_string(c.balance - c.price) : "shown");
        EXPECT_EQ(bill().spent, c.paid ? c.price : -1);
        EXPECT_EQ(Events(c.event) - events, c.paid ? 1 : 0);
    }
}

TEST_F(BillTest, AnotherCurrencyIsRefused) {
    dd().totalCoin = dd().totalGold = 1000;
    int buys = Cues("Buy");
    // Currency names must match to the letter: "coin" is refused although 1000 coins would cover
    // the price of 10.
    EXPECT_FALSE(bill().Regulate(10, "coin"));
    EXPECT_FALSE(bill().Regulate(10, ""));
    EXPECT_EQ(dd().totalCoin, 1000);
    EXPECT_EQ(dd().totalGold, 1000);
    EXPECT_EQ(Cues("Buy"), buys);
    EXPECT_EQ(Events(71) + Events(72), 0);
}

TEST_F(BillTest, TheBillPopsUpOverTheTotalsWithTheGroupedPrice) {
    ASSERT_TRUE(pc().overallBar->activeSelf()) << "the start screen shows the totals";
    struct Case {
        const char* currency;
        int price;
        const char* text;
    };
    // The text is a minus sign and the price with a dot before every group of three digits, filled
    // up to two digits: 5 gives "-05", and 1300000 gives two dots.
    const Case cases[] = {{"Coin", 2500, "-2.500"},
                          {"Coin", 5, "-05"},
                          {"Gold", 60000, "-60.000"},
                          {"Coin", 1300000, "-1.300.000"}};
    for (const Case& c : cases) {
        const bool coin = std::string(c.currency) == "Coin";
        dd().totalCoin = dd().totalGold = 2000000;
        GameObject& shown = coin ? *bill().coinBill : *bill().goldBill;
        // The second case would otherwise find the coin bill still up from the first, and prove
        // nothing.
        shown.SetActive(false);
        int buys = Cues("Buy");
        ASSERT_TRUE(bill().Regulate(c.price, c.currency));
        EXPECT_TRUE(shown.activeSelf());
        EXPECT_EQ((coin ? bill().coinBillText : bill().goldBillText)->text, c.text);
        EXPECT_TRUE(bill().anim->IsInState(1, coin ? "Coin Bill" : "Gold Bill"));
        // No frame has run yet, so the time must be exactly 0. For the second coin payment, one
        // frame after the first, this means that the animation starts over instead of running on.
        EXPECT_EQ(bill().anim->NormalizedTime(1), 0);
        // The cue is counted one frame later, while the bill and its state have to be there at
        // once.
        Frames(1);
        EXPECT_EQ(Cues("Buy") - buys, 1);
    }
}

TEST_F(BillTest, TheBillGoesAwayAfterItsShortAnimation) {
    // Outside a run nothing else hides a bill: a coin bill, then a gold one on top of it.
    dd().totalCoin = dd().totalGold = 1000;
    ASSERT_TRUE(bill().Regulate(100, "Coin"));
    // The coin bill is paid at 0 s and the gold one at 1 s; both must still be up at 2 s and gone
    // by 4 s. The second payment therefore must not take down the first bill, nor keep it up for
    // good.
    Seconds(1);
    ASSERT_TRUE(bill().Regulate(5, "Gold"));
    Seconds(1);
    EXPECT_TRUE(bill().coinBill->activeSelf()) << "both bills are read for a while";
    EXPECT_TRUE(bill().goldBill->activeSelf());
    Seconds(2);
    EXPECT_FALSE(bill().coinBill->activeSelf());
    EXPECT_FALSE(bill().goldBill->activeSelf());
    ASSERT_TRUE(bill().Regulate(200, "Coin"));
    Frames(2);
    EXPECT_TRUE(bill().coinBill->activeSelf()) << "the next payment shows its bill again";
    EXPECT_EQ(bill().coinBillText->text, "-200");
}

TEST_F(BillTest, WithTheTotalsHiddenThePaymentShowsNoBill) {
    // The money still moves and the label follows, but the bill, its sound and its animation are
    // all left out.
    pc().overallBar->SetActive(false);
    dd().totalCoin = 300;
    int buys = Cues("Buy");
    ASSERT_TRUE(bill().Regulate(100, "Coin"));
    Frames(1);
    EXPECT_EQ(dd().totalCoin, 200);
    EXPECT_EQ(pc().totalCoinText->text, "200") << "the hidden label is kept up to date";
    EXPECT_FALSE(bill().coinBill->activeSelf());
    EXPECT_EQ(Cues("Buy"), buys);
    EXPECT_TRUE(bill().anim->IsInState(1, "Idle"));
}

TEST_F(BillTest, EachPaymentReportsItsOwnAmount) {
    dd().totalCoin = 1000;
    std::vector<int> spent;
    ASSERT_TRUE(bill().Regulate(300, "Coin"));
    spent.push_back(bill().spent);
    ASSERT_TRUE(bill().Regulate(450, "Coin"));
    spent.push_back(bill().spent);
    // spent holds the last payment and not a sum: 300, then 450, never 750. A caller has to read
    // it before the next payment overwrites it.
    EXPECT_EQ(spent, (std::vector<int>{300, 450}));
    EXPECT_EQ(Events(71), 2);
    EXPECT_EQ(dd().totalCoin, 250);
}

TEST_F(BillTest, ThePromptTellsTheShortfallAndOffersTheGiftWhenAllowed) {
    struct Case {
        bool gold, free;
        int balance, price, shortfall;
        float height;
    };
    // The shortfall is the price less the balance: 500 - 400 = 100, and 20 - 3 = 17. The panel is
    // 550 high with the gift on offer and 400 without.
    const Case cases[] = {
        {false, true, 400, 500, 100, 550},
        {false, false, 500, 501, 1, 400},
        {true, true, 3, 20, 17, 550},
        {true, false, 0, 5, 5, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gold ? "gold" : "coins") + (c.free ? " with the gift" : ""));
        GameObject& panel = c.gold ? *panels().notEnoughGoldPanel : *panels().notEnoughCoinsPanel;
        GameObject& offer = *(c.gold ? notEnough().goldOffers : notEnough().coinOffers).front();
        panel.SetActive(false);
        // The offer starts in the opposite state, so the call has to switch it on or off itself
        // for the check to pass.
        offer.SetActive(!c.free);
        (c.gold ? dd().totalGold : dd().totalCoin) = c.balance;
        int needs = Cues("Need");
        if (c.gold)
            notEnough().NotEnoughGold(c.price, c.free);
        else
            notEnough().NotEnoughCoins(c.price, c.free);
        Frames(1);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_EQ((c.gold ? notEnough().neededGold : notEnough().neededCoins)->text,
                  std::to_string(c.shortfall));
        Vec2 size = (c.gold ? notEnough().goldRt : notEnough().coinsRt)->size;
        EXPECT_EQ(size.x, 600);
        EXPECT_EQ(size.y, c.height);
        EXPECT_EQ(offer.activeSelf(), c.free);
        EXPECT_EQ(Cues("Need") - needs, 1);
        panel.SetActive(false);
    }
}

// Every buyer pays through PayOrPrompt: a payment that goes through opens nothing, a refused one
// the prompt of its own currency with the gift as asked, and another currency neither.
TEST_F(BillTest, PayOrPromptOpensTheRefusedCurrencysPromptAndNothingElse) {
    struct Case {
        const char* currency;
        int balance, price;
        bool free, paid, coinPrompt, goldPrompt;
    };
    // Prices one above the balance open the prompt of their own currency, and exact ones open
    // nothing. "Gems" is refused like an unpaid price, yet has no prompt to open.
    const Case cases[] = {
        {"Coin", 500, 500, true, true, false, false}, {"Coin", 499, 500, true, false, true, false},
        {"Coin", 0, 1, false, false, true, false},    {"Gold", 4, 5, true, false, false, true},
        {"Gold", 5, 5, false, true, false, false},    {"Gems", 0, 5, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.currency) + " " + std::to_string(c.balance) + " " +
                     std::to_string(c.price));
        GameObject& coins = *panels().notEnoughCoinsPanel;
        GameObject& gold = *panels().notEnoughGoldPanel;
        coins.SetActive(false);
        gold.SetActive(false);
        // The currency that is not being tested stands at 0, so a payment taken from the wrong
        // total is refused instead of passing by luck.
        dd().totalCoin = std::string(c.currency) == "Coin" ? c.balance : 0;
        dd().totalGold = std::string(c.currency) == "Gold" ? c.balance : 0;

        EXPECT_EQ(bill().PayOrPrompt(c.price, c.currency, c.free), c.paid);
        EXPECT_EQ(coins.activeSelf(), c.coinPrompt);
        EXPECT_EQ(gold.activeSelf(), c.goldPrompt);
        // The gift matters just where a prompt is expected; after a payment that went through, the
        // offer's state is left unchecked.
        if (c.coinPrompt || c.goldPrompt) {
            EXPECT_EQ((c.coinPrompt ? notEnough().coinOffers : notEnough().goldOffers).front()->activeSelf(),
                      c.free);
        }
    }
}

} // namespace
