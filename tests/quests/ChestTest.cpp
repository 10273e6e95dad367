/*
 * Drives lucky chests from the opening panel to the closing tap in a booted game and checks
 * totals, pictures, sounds and reported events. The usual path is to queue a chest on chest(),
 * call LuckyChestPanel, script the draw with Dice, call TapToOpen, compare, and close with
 * TapToContinue. The dice go in before the opening tap, because the prize is drawn there. The
 * totals and counters in dd() run on from one loop pass to the next, so many expectations are
 * differences from values read shortly before the tap.
 */
#include "quests/Chest.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "run/SaveMe.h"
#include "ui/Achievements.h"
#include "ui/Boost.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedDice.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace platform;
using game::Chest;

namespace test {

// Stands in for a boosts entry: counts the refreshes of its single-use text.
class ChestBoostEntry : public Component {
    PLATFORM_COMPONENT(ChestBoostEntry)
public:
    int singles = 0;
    void WriteSingle() { ++singles; }
    static void Describe(TypeBuilder<ChestBoostEntry>& t) {
        t.PLATFORM_FIELD(singles).PLATFORM_OPERATION(WriteSingle);
    }
};

PLATFORM_REGISTER(ChestBoostEntry)

} // namespace test

namespace {

class ChestTest : public GameTest {
protected:
    void SetUp() override { Start(); }
    // The default clock is a Monday. The ASSERT lines return from this function only: when SetUp
    // calls it a failure keeps the test body from running, but a body that calls it itself, as
    // ASundayJackpot does, would go on after one.
    void Start(const char* clock = "2026-12-21T10:00:00") {
        Boot(false, clock);
        Seconds(4); // the first launch's bar has come and gone
        ASSERT_TRUE(chest().anim) << "the chest panel's animation";
        ASSERT_TRUE(scripts().panels->luckyChestPanel);
    }

    Chest& chest() { return *scripts().chest; }
    RecordingAudioBackend& sounds() { return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()); }
    bool Open(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
    bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }

    // Fixes the next draw: r1, the pick, r2 and (for a ranged amount) the amount's integer.
    void Dice(std::deque<float> floats, std::deque<int> ints) {
        // Floats and integers are two separate queues: {0.5, 0.5} with {0, 123} gives r1 0.5, pick
        // 0, r2 0.5 and 123 coins. Each call hands over new dice, so numbers left from an earlier
        // draw play no part in the next.
        chest().SetDice(std::make_shared<ScriptedDice>(std::move(floats), std::move(ints)));
    }
    // Listed by prize number, from 0 coins and 1 gold to 4 rockets, so a prize indexes its own
    // event count. The jackpot, prize 5, has no entry, and the Sunday test expects all five to
    // stay as they were.
    std::vector<int> Prizes() { return {Events(121), Events(122), Events(123), Events(124), Events(125)}; }
};

TEST_F(ChestTest, EachPrizeGoesToItsTotalWithItsTextPictureAndEvent) {
    struct Case {
        std::deque<float> r;
        // The first integer is a place in the list that r1 selects, not a prize number: at r1 0.15
        // pick 4 is gold, prize 1, and pick 1 is bubbles, prize 2. A second one follows only for a
        // ranged amount, such as the 4 bubbles.
        std::deque<int> picks;
        int prize;
        int amount;
        const char* text;
    };
    // r1 0.15: coins, bubbles, comets, rockets, gold.
    const Case cases[] = {
        {{0.5f, 0.5f}, {0, 123}, 0, 123, "123 Coins"}, {{0.15f, 0.01f}, {4}, 1, 2, "2x Gold"},
        {{0.15f, 0.5f}, {1, 4}, 2, 4, "4x Bubble"},    {{0.15f, 0.05f}, {2}, 3, 3, "3x Comet"},
        {{0.15f, 0.2f}, {3}, 4, 1, "1x Rocket"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        game::DontDestroy& d = dd();
        // In the order of the prize numbers, so the index to raise equals the prize: a rocket is
        // prize 4 and adds 1 to totals[4].
        const std::vector<int> totals{d.totalCoin, d.totalGold, d.bubbleHave, d.cometHave, d.rocketHave};
        const std::vector<int> events = Prizes();
        const int opened = d.openedChests;
        // One chest waits; showing it in the panel takes it off this count, so the closing tap
        // finds none left and shuts the panel.
        chest().luckyChest = 1;
        chest().LuckyChestPanel();
        ASSERT_TRUE(Open(scripts().panels->luckyChestPanel));
        Dice(c.r, c.picks);
        chest().TapToOpen();
        EXPECT_EQ(chest().prize, c.prize);
        EXPECT_EQ(chest().amount, c.amount);
        EXPECT_EQ(chest().prizeText->text, c.text);
        EXPECT_EQ(chest().prizeImage->sprite, chest().prizeImages[c.prize]);
        EXPECT_EQ(d.openedChests, opened + 1);
        std::vector<int> expected = totals;
        expected[c.prize == 1 ? 1 : c.prize == 0 ? 0 : c.prize] += c.amount;
        EXPECT_EQ((std::vector<int>{d.totalCoin, d.totalGold, d.bubbleHave, d.cometHave, d.rocketHave}),
                  expected);
        std::vector<int> reported = events;
        ++reported[c.prize];
        EXPECT_EQ(Prizes(), reported);
        EXPECT_TRUE(Shown(chest().doubleUpNow));
        EXPECT_TRUE(Shown(chest().amountText));
        EXPECT_FALSE(Shown(chest().amountImage));
        EXPECT_FALSE(Shown(chest().jackpot));
        EXPECT_EQ(d.IsInvoking("Regulate"), c.prize <= 1) << "coins and gold are counted up";
        EXPECT_FLOAT_EQ(chest().anim->GetFloat("Speed"), 1);
        // Long enough for the coin or gold count to finish. Regulate still running from the gold
        // case would fail the IsInvoking check of the bubble case that follows.
        Seconds(4);
        chest().TapToContinue();
        EXPECT_FALSE(Open(scripts().panels->luckyChestPanel));
    }
}

// Taps that reach the chest before its opening has hidden the prompt (several in one slow frame,
// or a second finger) open it once: one prize, one chest counted. The next chest opens again.
TEST_F(ChestTest, AChestDrawsOnePrizeHoweverFastItIsTapped) {
    Button* open = chest().tapToOpen ? chest().tapToOpen->GetComponent<Button>() : nullptr;
    ASSERT_NE(open, nullptr);
    for (int taps : {1, 2, 5}) {
        SCOPED_TRACE(taps);
        chest().luckyChest = 1;
        chest().LuckyChestPanel();
        Seconds(1);
        const int opened = dd().openedChests;
        const int coins = dd().totalCoin;
        const int coinPrizes = Events(121);
        // Five complete draws of 200 coins are laid ready, one for each tap of the longest case. A
        // second draw would therefore go through and show as 400 coins and two events, instead of
        // stopping for want of numbers.
        Dice({0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f, 0.9f, 0.5f},
             {0, 200, 0, 200, 0, 200, 0, 200, 0, 200});
        for (int i = 0; i < taps; ++i)
            open->Click();
        EXPECT_EQ(dd().openedChests, opened + 1);
        EXPECT_EQ(dd().totalCoin, coins + 200);
        EXPECT_EQ(Events(121), coinPrizes + 1) << "one prize reported";
        Seconds(4);
        chest().TapToContinue();
    }
}

// openedChests rises by one with an ordinary opening and falls to 0 with a jackpot. From 99 the
// chest is the 100th and the count ends at 100; from 100 it is the 101st, the jackpot is drawn and
// the count ends at 0.
TEST_F(ChestTest, OnlyTheHundredAndFirstChestSinceAJackpotCanGiveIt) {
    dd().jackpot = 100000;
    for (int before : {99, 100}) {
        SCOPED_TRACE(before + 1);
        dd().openedChests = before;
        chest().luckyChest = 1;
        chest().LuckyChestPanel();
        // r1 0.05 with the last pick: gold on the 100th chest, the jackpot on the 101st.
        Dice({0.05f, 0.5f}, {before == 99 ? 4 : 5});
        chest().TapToOpen();
        EXPECT_EQ(chest().prize, before == 99 ? 1 : 5);
        EXPECT_EQ(dd().openedChests, before == 99 ? 100 : 0);
        chest().TapToContinue();
    }
}

TEST_F(ChestTest, ASundayJackpot) {
    Start("2026-12-27T10:00:00");
    dd().jackpot = 750000;
    dd().openedChests = 300;
    const int coins = dd().totalCoin;
    const std::vector<int> events = Prizes();
    chest().luckyChest = 1;
    chest().LuckyChestPanel();
    // No integer follows the pick, because the amount is dd().jackpot itself and not a drawn
    // number.
    Dice({0.05f, 0.5f}, {5});
    chest().TapToOpen();
    EXPECT_EQ(chest().prize, 5);
    EXPECT_EQ(chest().amount, 750000);
    EXPECT_EQ(dd().totalCoin, coins + 750000);
    EXPECT_EQ(chest().jackpotPrize->sprite, chest().jackpotAmounts[2]);
    EXPECT_EQ(chest().prizeImage->sprite, chest().prizeImages[5]);
    EXPECT_FALSE(Shown(chest().doubleUpNow)) << "a jackpot is not doubled";
    EXPECT_TRUE(Shown(chest().jackpot));
    EXPECT_TRUE(Shown(chest().bubbles));
    EXPECT_FALSE(Shown(chest().amountText));
    EXPECT_TRUE(Shown(chest().amountImage));
    EXPECT_EQ(Prizes(), events) << "no mission event";
    EXPECT_FALSE(dd().IsInvoking("Regulate"));
    EXPECT_EQ(pc().totalCoinText->text, std::to_string(coins + 750000)) << "the totals show it at once";
    EXPECT_EQ(dd().openedChests, 0);
}

TEST_F(ChestTest, TheJackpotPictureIsLeftAloneForAnotherValue) {
    // A marker to recognise afterwards. 123456 is none of the three amounts that have a picture,
    // so the sprite has to survive the opening while the coins are paid in full.
    chest().jackpotPrize->sprite = "before";
    dd().jackpot = 123456;
    dd().openedChests = 101;
    const int coins = dd().totalCoin;
    chest().luckyChest = 1;
    chest().LuckyChestPanel();
    Dice({0.05f, 0.5f}, {5});
    chest().TapToOpen();
    EXPECT_EQ(dd().totalCoin, coins + 123456);
    EXPECT_EQ(chest().jackpotPrize->sprite, "before");
}

TEST_F(ChestTest, DoublingGrantsThePrizeOnceMore) {
    // A super chest: 7 bubbles (R(6..10) drawn as 7).
    chest().superLuckyChest = true;
    chest().LuckyChestPanel();
    Dice({0.5f, 0.5f}, {1, 7});
    chest().TapToOpen();
    ASSERT_EQ(chest().prize, 2);
    const int bubbles = dd().bubbleHave;
    const int events = Events(123);
    // Only notes the reward's name and this chest in dd(); the grant comes once the video is
    // watched, which is why the bubbles are compared both before and after WatchVideo.
    chest().DoubleUpNow();
    EXPECT_EQ(dd().reward, "doubleUpNow");
    EXPECT_EQ(dd().obj.Get(), &chest());
    EXPECT_EQ(dd().bubbleHave, bubbles) << "nothing before the video was watched";
    WatchVideo();
    EXPECT_EQ(dd().bubbleHave, bubbles + 7);
    EXPECT_EQ(Events(123), events) << "the doubled part reports nothing";
    EXPECT_FALSE(Shown(chest().doubleUpNow));
    EXPECT_TRUE(Shown(chest().prizeDoubled));
    chest().TapToContinue();

    // An ordinary chest: 2 gold, counted up once for the prize and once for the double.
    chest().luckyChest = 1;
    chest().LuckyChestPanel();
    EXPECT_FALSE(Shown(chest().prizeDoubled)) << "the mark is hidden for the next chest";
    Dice({0.15f, 0.01f}, {4});
    const int gold = dd().totalGold;
    chest().TapToOpen();
    ASSERT_EQ(dd().totalGold, gold + 2);
    // Outlasts the count that the prize itself started. Only then does a running Regulate after
    // the video prove that the double started a count of its own.
    Seconds(3.1f);
    EXPECT_FALSE(dd().IsInvoking("Regulate"));
    const int coin = dd().totalCoin;
    chest().DoubleUpNow();
    WatchVideo();
    EXPECT_EQ(dd().totalGold, gold + 4);
    // The count runs from the old total to the new one: gold from gold + 2 to gold + 4, while the
    // old coin total equals the present one, so the coins stand still.
    EXPECT_EQ(dd().oldTotalGold, gold + 2);
    EXPECT_EQ(dd().oldTotalCoin, coin);
    EXPECT_TRUE(dd().IsInvoking("Regulate")) << "one more counting animation";
    EXPECT_EQ(Events(122), 1);
}

TEST_F(ChestTest, ChestsWaitingAtTheEndOfARunOpenExtraSuperThenOrdinary) {
    pc().Go();
    Frames(2);
    Chest& c = chest();
    c.extraLuckyChest = true;
    c.superLuckyChest = true;
    c.luckyChest = 2;
    // Ends the run and shows the first chest; from here each TapToContinue brings up the next one,
    // and the last brings the results.
    scripts().saveMe->SaveMeEnd();
    const std::vector<std::string> names{c.chestNames[0], c.chestNames[1], c.chestNames[2], c.chestNames[2]};
    const auto& panels = *scripts().panels;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Open(panels.luckyChestPanel));
        EXPECT_EQ(c.chestName->sprite, names[i]);
        EXPECT_FALSE(Open(panels.achievementsPanel));
        Dice({0.9f, 0.9f}, {0});
        c.TapToOpen();
        // The opening leaves neither mark set, even for the extra and the super chest, so the
        // ordinary ones after them are not drawn as such.
        EXPECT_FALSE(c.extraPrize);
        EXPECT_FALSE(c.superPrize);
        c.TapToContinue();
    }
    EXPECT_FALSE(Open(panels.luckyChestPanel));
    EXPECT_TRUE(Open(panels.achievementsPanel)) << "the results follow the last chest";
    EXPECT_EQ(c.luckyChest, 0);
}

TEST_F(ChestTest, AChestEarnedWhileOneShowsWaitsItsTurn) {
    // From mission 30 on a completed mission pays a chest; outside a run it asks for the chest
    // panel at once, even while the panel already shows the chest that completed the mission.
    auto* entryObject = engine.world().CreateObject("ChestEntry");
    auto* entry = entryObject->AddComponent<game::Boost>();
    entry->s = &scripts();
    entry->key = 3;
    entry->priceSingle =
        engine.world().CreateObject("Price", &entryObject->transform())->AddComponent<Text>();
    entry->priceSingle->text = "250";
    struct Case {
        const char* label;
        int row, open; // the mission's row and its one open task
    };
    // Row 2 task 1 "Buy 1 Lucky Chest."; row 5 task 2 "Get 3000 coins from Lucky Chest.".
    const Case cases[] = {{"the chest bought", 2, 1}, {"the prize drawn", 5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        dd().currentMission = c.row;
        dd().missionNumber = 31;
        dd().missionMultiplier = 30;
        // All tasks but one are done, so a single event completes the mission. Progress is cleared
        // as well, or the second case would start from what the first one gathered.
        dd().taskCompleted = {true, true, true};
        dd().taskCompleted[c.open] = false;
        dd().taskProgress = {};
        dd().totalCoin = 1000;
        const int opened = dd().openedChests;
        if (c.row == 2) {
            entry->Buy();
        } else {
            chest().luckyChest = 1;
            chest().LuckyChestPanel();
        }
        // Coins: 10 x R(50..500) = 3000.
        Dice({0.9f, 0.02f}, {0, 300});
        if (Open(scripts().panels->luckyChestPanel))
            chest().TapToOpen();
        ASSERT_EQ(dd().missionNumber, 32) << "the mission is complete";
        EXPECT_EQ(chest().prizeText->text, "3000 Coins") << "the prize shown stays on show";
        // The chest on show has already left the count, so the 1 is the mission's chest alone.
        EXPECT_EQ(chest().luckyChest, 1) << "the mission's chest waits";
        chest().TapToContinue();
        ASSERT_TRUE(Open(scripts().panels->luckyChestPanel)) << "and opens next";
        EXPECT_EQ(chest().luckyChest, 0);
        Dice({0.9f, 0.5f}, {0, 100});
        chest().TapToOpen();
        chest().TapToContinue();
        EXPECT_FALSE(Open(scripts().panels->luckyChestPanel));
        EXPECT_EQ(dd().openedChests, opened + 2) << "two chests earned, two opened";
    }
}

TEST_F(ChestTest, TheDrawKnowsTheChestShown) {
    // r1 0.7: an ordinary or super chest lists coins only, an extra chest bubbles too;
    // r2 0.5 with coins: R(50..500) ordinary, 10 x R(50..500) super.
    struct Case {
        bool super, extra;
        std::deque<int> picks;
        int prize, amount;
    };
    // r1 and r2 are the same for all three, so the kind of chest makes the difference: 300 drawn
    // pays 300 from an ordinary chest and 10 x 300 = 3000 from a super one, while pick 1 is
    // bubbles in the extra chest's longer list.
    const Case cases[] = {
        {false, false, {0, 300}, 0, 300}, {true, false, {0, 300}, 0, 3000}, {false, true, {1, 15}, 2, 15}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.amount);
        chest().superLuckyChest = k.super;
        chest().extraLuckyChest = k.extra;
        chest().luckyChest = !k.super && !k.extra;
        chest().LuckyChestPanel();
        Dice({0.7f, 0.5f}, k.picks);
        chest().TapToOpen();
        EXPECT_EQ(chest().prize, k.prize);
        EXPECT_EQ(chest().amount, k.amount);
        chest().TapToContinue();
    }
}

TEST_F(ChestTest, AChestBoughtFromABoostsListOpensAndTheListIsRefreshedAfterIt) {
    auto* entryObject = engine.world().CreateObject("Entry");
    auto* entry = entryObject->AddComponent<test::ChestBoostEntry>();
    const auto& panels = *scripts().panels;
    struct Case {
        const char* label;
        Ref<GameObject> panel;
        game::BoostEntries* entries;
    };
    const Case cases[] = {{"shop", panels.shopPanel, &scripts().mm->singleUse},
                          {"boosts panel", panels.boostsPanel, &scripts().achi->singleUse}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (!c.panel)
            continue;
        c.panel->SetActive(true);
        *c.entries = {entry};
        const int before = entry->singles;
        ++chest().luckyChest;
        chest().LuckyChestPanel();
        EXPECT_TRUE(Open(panels.luckyChestPanel));
        chest().TapToOpen();
        EXPECT_EQ(entry->singles, before) << "refreshed only when the chest is closed";
        chest().TapToContinue();
        EXPECT_EQ(entry->singles, before + 1);
        EXPECT_FALSE(Open(panels.achievementsPanel)) << "no results outside a run";
        // The panel and its list are undone, so in the next pass the entry can be reached through
        // one list only.
        c.panel->SetActive(false);
        c.entries->clear();
    }
}

TEST_F(ChestTest, ThePrizesPanelShowsTodaysJackpot) {
    struct Case {
        int jackpot;
        int picture;
        bool animated;
    };
    const Case cases[] = {{100000, 0, false}, {250000, 1, false}, {750000, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jackpot);
        dd().jackpot = c.jackpot;
        chest().Prizes();
        EXPECT_TRUE(Open(scripts().panels->prizesPanel));
        EXPECT_EQ(chest().jackpotAmount->sprite, chest().jackpotAmounts[c.picture]);
        EXPECT_EQ(chest().prizesAnim->enabled(), c.animated);
        scripts().panels->Close(scripts().panels->prizesPanel.Get());
    }
    // 5 matches none of the three amounts, so the picture and animation stay as the loop's last
    // case, 750000, left them. The checks below depend on that case being last.
    dd().jackpot = 5;
    chest().Prizes();
    EXPECT_EQ(chest().jackpotAmount->sprite, chest().jackpotAmounts[2]) << "another value changes nothing";
    EXPECT_TRUE(chest().prizesAnim->enabled());
}

TEST_F(ChestTest, TheOpeningAnimationPlaysTheSoundsAndThenTakesTheTap) {
    struct Case {
        const char* label;
        std::deque<float> r;
        std::deque<int> picks;
        const char* prizeCue;
        const char* otherCue;
    };
    const Case cases[] = {{"coins", {0.9f, 0.5f}, {0, 200}, "ChestPrize", "ChestJackpot"},
                          {"jackpot", {0.05f, 0.5f}, {5}, "ChestJackpot", "ChestPrize"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Set anew in each pass, because an opening changes it. At 200 the jackpot can be drawn in
        // both cases, and the draw alone decides: r1 0.9 gives coins, r1 0.05 with pick 5 the
        // jackpot.
        dd().openedChests = 200;
        dd().jackpot = 100000;
        const auto count = [this](const char* clip) { return sounds().Count("UI", clip); };
        const int open = count("ChestOpen"), burst = count("ChestExplosion"), prize = count(c.prizeCue),
                  other = count(c.otherCue);
        chest().luckyChest = 1;
        chest().LuckyChestPanel();
        Seconds(1);
        EXPECT_TRUE(Shown(chest().tapToOpen)) << "the closed chest waits for its tap";
        EXPECT_FALSE(Shown(chest().tapToContinue));
        EXPECT_EQ(count("ChestOpen"), open);
        Dice(c.r, c.picks);
        chest().TapToOpen();
        // Half a second in, the prompt is gone and the opening sound has played, but the burst
        // comes later in the animation, within the two seconds waited next.
        Seconds(0.5f);
        EXPECT_FALSE(Shown(chest().tapToOpen));
        EXPECT_EQ(count("ChestOpen"), open + 1);
        EXPECT_EQ(count("ChestExplosion"), burst);
        Seconds(2);
        EXPECT_EQ(count("ChestExplosion"), burst + 1);
        EXPECT_EQ(count(c.prizeCue), prize + 1);
        EXPECT_EQ(count(c.otherCue), other);
        ASSERT_TRUE(Shown(chest().tapToContinue));
        EXPECT_TRUE(chest().tapToContinue->GetComponent<Image>()->raycastTarget) << "the tap counts now";
        chest().TapToContinue();
    }
}

} // namespace
