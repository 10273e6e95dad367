// Free gifts: the coin draw, the gifts of the shop page, of the prompts and of the need panels.
#include "AdsGameFixture.h"

#include "core/Bars.h"
#include "core/NotEnough.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "run/PowerUps.h"
#include "ui/MainMenu.h"

#include <algorithm>

using game::Free;

namespace {

// Draws from a fixed seed, so the counts repeat from run to run, and checks the range on each draw
// but the shares only over the whole sample.
TEST(FreeCoins, NineInTenAreSmallAndTheRestSplitEvenlyInTensAbove) {
    platform::Random random(11);
    constexpr int kDraws = 40000;
    int small = 0, middle = 0, large = 0; // 500 and 5000 can come from either side: not counted
    for (int i = 0; i < kDraws; ++i) {
        const int coins = game::RandomFreeCoins(random);
        ASSERT_GE(coins, 50);
        ASSERT_LE(coins, 10000);
        if (coins > 500) {
            ASSERT_EQ(coins % 10, 0) << coins;
        }
        // Each comparison adds 0 or 1. A draw of 500 or 5000 fails all three, so it lands in no
        // group.
        small += coins < 500;
        middle += coins > 500 && coins < 5000;
        large += coins > 5000;
    }
    // With 40000 draws the standard deviation of a 0.90 share is about 0.0015 and of a 0.05 share
    // about 0.0011, so both tolerances are more than five deviations wide.
    EXPECT_NEAR(small / double(kDraws), 0.90, 0.01);
    EXPECT_NEAR(middle / double(kDraws), 0.05, 0.006);
    EXPECT_NEAR(large / double(kDraws), 0.05, 0.006);
}

class FreeTest : public AdsGameTest {
protected:
    void SetUp() override {
        Boot();
        Seconds(1.1f); // the first video has loaded
    }
    game::PowerUps& pUps() { return *scripts().pUps; }
    // Counts exact matches in the bar queue, so expecting 1 also catches a gift that queues its
    // bar twice.
    int Queued(const std::string& bar) {
        const auto& q = scripts().bars->anims;
        return static_cast<int>(std::count(q.begin(), q.end(), bar));
    }
    // Taps a gift's button and watches the video to its end.
    void TakeGift(platform::GameObject& button) {
        // The tap goes to the button's place on screen, so the button must be showing and a video
        // loaded by then.
        Tap(button);
        WatchVideo();
    }
};

TEST_F(FreeTest, TheBubblesOfTheNeedPanelShowTheCountAndLeaveTheOfferHiddenForTheRun) {
    pc().Go();
    Seconds(1);
    // An empty stock makes Bubble open the need panel, which holds the offer under test.
    dd().bubbleHave = 0;
    pUps().Bubble();
    ASSERT_TRUE(game::Showing(panels().needBubblesPanel));
    platform::GameObject& offer = Object("NeedBubbles/Card/Free");
    // Ties the field to the object found by path, so the later checks on the offer speak for the
    // field too.
    ASSERT_EQ(pUps().freeBubble.Get(), &offer);
    ASSERT_TRUE(offer.activeSelf());
    TakeGift(offer);
    EXPECT_EQ(dd().bubbleHave, 3);
    EXPECT_EQ(Object("NeedBubbles/Card/Count").GetComponent<platform::Text>()->text, "3");
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_TRUE(pUps().bubbleFree);
    EXPECT_EQ(Queued("Free Bubble"), 1);
    EXPECT_TRUE(game::Showing(panels().needBubblesPanel)) << "the player closes the panel";

    panels().Close(panels().needBubblesPanel.Get());
    Seconds(3);
    // Emptying the stock again brings the panel up a second time, now with bubbleFree already set.
    dd().bubbleHave = 0; // the three are used up
    pUps().bubble = false;
    pUps().Bubble();
    ASSERT_TRUE(game::Showing(panels().needBubblesPanel));
    EXPECT_FALSE(offer.activeSelf()) << "one free offer a run";
}

// Runs the same checks on both panels; the member pointer in each case picks the stock that must
// grow.
TEST_F(FreeTest, TheNeedPanelsOfCometsAndRocketsGiveOneEach) {
    struct Case {
        const char* panel;
        const char* key;
        int game::DontDestroy::*have;
        const char* bar;
    };
    for (const Case& c : {Case{"NeedComets", "freeComet", &game::DontDestroy::cometHave, "Free Comet"},
                          Case{"NeedRockets", "freeRocket", &game::DontDestroy::rocketHave, "Free Rocket"}}) {
        SCOPED_TRACE(c.panel);
        Free& gift = *Object(std::string(c.panel) + "/Card/Free").GetComponent<Free>();
        EXPECT_EQ(gift.key, c.key);
        EXPECT_TRUE(gift.panel);
        // Starting from zero makes the expected stock and the label both exactly 1.
        dd().*c.have = 0;
        // Clicks the component directly instead of tapping the screen, because this test opens
        // neither panel.
        gift.freeButton->GetComponent<platform::Button>()->Click();
        WatchVideo();
        EXPECT_EQ(dd().*c.have, 1);
        EXPECT_EQ(gift.youHaveText->text, "1");
        EXPECT_FALSE(gift.freeButton->activeSelf());
        EXPECT_EQ(Queued(c.bar), 1);
    }
    EXPECT_FALSE(pUps().bubbleFree) << "only the bubbles mark the run";
}

TEST_F(FreeTest, OutsideAPanelABubbleGiftOnlyAddsAndShowsTheBar) {
    Free& gift = ShopGift("Bubbles");
    ASSERT_FALSE(gift.panel);
    const int bubbles = dd().bubbleHave;
    // Grants the gift without a video, so the checks cover only what the grant itself changes.
    gift.SetFree(2);
    EXPECT_EQ(dd().bubbleHave, bubbles + 3);
    EXPECT_TRUE(gift.freeButton->activeSelf()) << "it can be taken again";
    EXPECT_FALSE(pUps().bubbleFree);
    EXPECT_EQ(Object("NeedBubbles/Card/Count").GetComponent<platform::Text>()->text, "0")
        << "not the panel's";
    EXPECT_EQ(Queued("Free Bubble"), 1);
}

TEST_F(FreeTest, TheShopsCoinGiftsSayWhatTheyGaveAndTheTotalsCountUpTwoSecondsLater) {
    // The gifts are tapped on screen below, so the shop has to be open at their page first.
    scripts().mm->Shop(0);
    scripts().mm->Shop(2); // the gifts page
    dd().totalCoin = 100;
    dd().totalGold = 7;
    game::PlayerController& player = pc();
    // The label is set by hand to match the starting total, which makes the moment it changes
    // visible.
    player.totalCoinText->text = "100";

    TakeGift(Object("Menus/ShopPanel/Gifts/Coins500/Free"));
    EXPECT_EQ(dd().totalCoin, 600);
    // The old totals keep the values from before the gift, 100 and 7, while the coin total is
    // already 100 + 500 = 600.
    EXPECT_EQ(dd().oldTotalCoin, 100);
    EXPECT_EQ(dd().oldTotalGold, 7);
    EXPECT_EQ(ShopGift("Coins500").rewardText->text, "You got 500 Coins!");
    EXPECT_FALSE(Object("Menus/ShopPanel/Gifts/Coins500/Free").activeSelf()) << "one use";
    EXPECT_EQ(Queued("Free Coin"), 1);
    // Checks on both sides of the two-second delay: the label still reads 100 after 1.9 seconds
    // and 600 after 2.9.
    Seconds(1.9f);
    EXPECT_EQ(player.totalCoinText->text, "100") << "the totals wait two seconds";
    Seconds(1);
    EXPECT_EQ(player.totalCoinText->text, "600");

    Seconds(1.1f); // the next video
    TakeGift(Object("Menus/ShopPanel/Gifts/Coins/Free"));
    // This gift's size is random, so it is worked out from the 600 held before, and the expected
    // message is built from the result.
    const int coins = dd().totalCoin - 600;
    EXPECT_GE(coins, 50);
    EXPECT_EQ(ShopGift("Coins").rewardText->text, "You got " + std::to_string(coins) + " \nCoins!");
    EXPECT_TRUE(Object("Menus/ShopPanel/Gifts/Coins/Free").activeSelf()) << "free coins can come again";

    Seconds(1.1f);
    TakeGift(Object("Menus/ShopPanel/Gifts/Gold/Free"));
    // 7 + 2 = 9: the coin gifts in between left the gold alone.
    EXPECT_EQ(dd().totalGold, 9);
    EXPECT_EQ(ShopGift("Gold").rewardText->text, "You got 2 Gold!");
    EXPECT_EQ(Queued("Free Gold"), 1);
    EXPECT_TRUE(game::Showing(panels().shopPanel)) << "outside a prompt nothing closes";
}

TEST_F(FreeTest, APromptsGiftClosesThePrompt) {
    struct Case {
        const char* prompt;
        game::Panels::Panel game::Panels::*panel;
        bool coins;
    };
    for (const Case& c : {Case{"NotEnoughCoins", &game::Panels::notEnoughCoinsPanel, true},
                          Case{"NotEnoughGold", &game::Panels::notEnoughGoldPanel, false}}) {
        SCOPED_TRACE(c.prompt);
        // Taken afresh for each case, so the checks measure only this gift, whatever the case
        // before it added.
        const int coins = dd().totalCoin, gold = dd().totalGold;
        // Opens the prompt through NotEnough itself, so the offer is tested in the state a real
        // shortage leaves it in.
        if (c.coins)
            scripts().notEnough->NotEnoughCoins(900000, true);
        else
            scripts().notEnough->NotEnoughGold(900000, true);
        platform::GameObject& offer = Object(std::string(c.prompt) + "/Frame/Free");
        ASSERT_TRUE(offer.activeSelf());
        // Leaves time for the next video to load; the second case follows one that has just used a
        // video.
        Seconds(1.1f);
        TakeGift(offer);
        EXPECT_FALSE(game::Showing(panels().*c.panel));
        // The coin gift is random, so only its minimum of 50 can be checked; the gold gift is
        // exactly 2.
        if (c.coins) {
            EXPECT_GE(dd().totalCoin, coins + 50);
        } else {
            EXPECT_EQ(dd().totalGold, gold + 2);
        }
        // Read after the prompt has closed, so a reward message left on the button would fail
        // here.
        EXPECT_EQ(Object(std::string(c.prompt) + "/Frame/Free/Text").GetComponent<platform::Text>()->text,
                  c.coins ? "Free coins" : "Free gold")
            << "the offer reads the same next time";
    }
}

} // namespace
