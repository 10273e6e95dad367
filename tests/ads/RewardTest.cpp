// The reward path: asking for a rewarded video, the dispatch by key, the paced interstitial.
#include "AdsGameFixture.h"

#include "platform/ads/AdService.h"
#include "platform/anim/Animator.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "quests/Weekly.h"
#include "run/SaveMe.h"

#include <functional>

using game::Free;

namespace {

// The tests boot the scene themselves, because developer mode and failing loads have to be chosen
// at or before Boot.
class RewardTest : public AdsGameTest {};

TEST_F(RewardTest, DeveloperModeGrantsAtOnceAndShowsNothing) {
    Boot(true);
    EXPECT_FALSE(engine.ads().initialized()) << "the service is never started";
    EXPECT_EQ(dd().rewardAd, nullptr);
    const int gold = dd().totalGold;
    AskForGold();
    EXPECT_EQ(dd().totalGold, gold + 2);
    EXPECT_FALSE(AdOnScreen());
    EXPECT_FALSE(WaitPanelOpen());
    // Thirty seconds and nine calls go beyond the 25 seconds and six occasions that pacing asks
    // for, so pacing cannot be the reason that nothing shows.
    Seconds(30);
    dd().ShowInterstitial();
    for (int i = 0; i < 8; ++i)
        dd().ShowInterstitial();
    EXPECT_FALSE(AdOnScreen()) << "no interstitial either";
}

TEST_F(RewardTest, ALoadedVideoShowsAtOnceAndTheNextOneLoadsMeanwhile) {
    Boot();
    Seconds(1.1f); // set-up asked for a video; it loads in a second
    ASSERT_TRUE(video().IsLoaded());
    const int gold = dd().totalGold;
    AskForGold();
    EXPECT_TRUE(AdOnScreen());
    EXPECT_FALSE(WaitPanelOpen());
    EXPECT_EQ(dd().totalGold, gold) << "nothing before the end of the video";
    WatchVideo();
    EXPECT_EQ(dd().totalGold, gold + 2);
    EXPECT_TRUE(video().IsLoaded()) << "the next video loaded while this one played";
    // Because the key is not cleared by the grant, a key that is set does not mean that a reward
    // is still due.
    EXPECT_EQ(dd().reward, "freeGold") << "the key stays";
}

TEST_F(RewardTest, AVideoClosedEarlyGrantsNothing) {
    Boot();
    Seconds(1.1f);
    const int gold = dd().totalGold;
    AskForGold();
    Seconds(1);
    CloseAd();
    EXPECT_FALSE(AdOnScreen());
    // Gives a grant that came late, after the close, the time to show up in the total.
    Seconds(6);
    EXPECT_EQ(dd().totalGold, gold);
    EXPECT_TRUE(Object("Menus/ShopPanel/Gifts/Gold/Free").activeSelf()) << "the gift is still on offer";
}

TEST_F(RewardTest, WithoutAVideoTheWaitPanelOpensOnceAndAnotherAskChangesNothing) {
    engine.settings().standInLoadsFail = true;
    Boot();
    Seconds(1.1f);
    AskForGold();
    ASSERT_TRUE(WaitPanelOpen());
    // Taken before the second ask. The panel looks open either way; these values tell whether it
    // was opened anew.
    const unsigned long waitLoop = loadingAd().pw;
    const unsigned long dotsLoop = loadingAd().d;
    const std::string dots = loadingAd().dotText->text;
    EXPECT_NE(waitLoop, 0u);
    dd().PlayReward();
    EXPECT_TRUE(WaitPanelOpen());
    EXPECT_EQ(loadingAd().pw, waitLoop);
    EXPECT_EQ(loadingAd().d, dotsLoop);
    EXPECT_EQ(loadingAd().dotText->text, dots);
    EXPECT_FALSE(AdOnScreen());
}

// Each key reaches its one call; a look before and after the grant tells whether it did.
struct KeyCase {
    const char* key;
    // Target and look are functions of the fixture, so both are evaluated when a case runs and not
    // when the table is built.
    std::function<platform::Component*(RewardTest&)> target;
    std::function<bool(RewardTest&)> granted;
    bool freshTasks = false; // the tasks start open (a third skip would otherwise end the mission)
};

// The table's lambdas receive a RewardTest& and cast it to RewardKeys. Protected members could not
// be reached through that type from the test's own class, so the using declarations make these
// three public.
class RewardKeys : public RewardTest {
public:
    using RewardTest::dd;
    using RewardTest::scripts;
    using RewardTest::ShopGift;
    // Runs the grant directly, without a video. Key and target are both overwritten, so nothing
    // carries over from the previous dispatch.
    void Dispatch(const std::string& key, platform::Component* target) {
        dd().reward = key;
        dd().obj = target;
        dd().Reward();
    }
};

TEST_F(RewardKeys, EachKeyReachesItsCallAndOthersDoNothing) {
    Boot();
    auto gift = [](const char* row) {
        // The row is captured by value because the returned lambda outlives this call; a reference
        // to the parameter would dangle.
        return [row](RewardTest& t) -> platform::Component* {
            return &static_cast<RewardKeys&>(t).ShopGift(row);
        };
    };
    auto daily = [](RewardTest& t) -> platform::Component* {
        return static_cast<RewardKeys&>(t).scripts().daily.Get();
    };
    auto weekly = [](RewardTest& t) -> platform::Component* {
        return static_cast<RewardKeys&>(t).scripts().weekly.Get();
    };
    auto tasks = [](RewardTest& t) -> platform::Component* {
        return static_cast<RewardKeys&>(t).scripts().tasks.Get();
    };
    // This name hides the fixture's dd() for the rest of the test, which is why the state below is
    // fetched with this->dd().
    auto dd = [](RewardTest& t) -> game::DontDestroy& { return static_cast<RewardKeys&>(t).dd(); };
    // Starting values the grants move away from.
    game::DontDestroy& state = this->dd();
    state.totalCoin = 0;
    state.totalGold = 0;
    state.bubbleHave = state.cometHave = state.rocketHave = 0;
    state.completedDay = {};
    state.completedWeek = {};
    state.taskCompleted = {};
    // Counts start at zero and are compared exactly, so a key that granted twice would fail, with
    // 6 bubbles instead of 3. The two coin gifts both change totalCoin, one by a random amount, so
    // they are told apart by the reward text of one and the hidden button of the other.
    const std::vector<KeyCase> cases = {
        {"freeCoin", gift("Coins"),
         [=](RewardTest& t) {
             return static_cast<RewardKeys&>(t).ShopGift("Coins").rewardText->text.starts_with("You got ");
         }},
        {"freeGold", gift("Gold"), [=](RewardTest& t) { return dd(t).totalGold == 2; }},
        {"freeBubble", gift("Bubbles"), [=](RewardTest& t) { return dd(t).bubbleHave == 3; }},
        {"freeComet", gift("Comet"), [=](RewardTest& t) { return dd(t).cometHave == 1; }},
        {"freeRocket", gift("Rocket"), [=](RewardTest& t) { return dd(t).rocketHave == 1; }},
        {"free500coin", gift("Coins500"),
         [=](RewardTest& t) {
             return !static_cast<RewardKeys&>(t).ShopGift("Coins500").freeButton->activeSelf();
         }},
        {"fixDay0", daily, [=](RewardTest& t) { return dd(t).completedDay[0]; }},
        {"fixDay2", daily, [=](RewardTest& t) { return dd(t).completedDay[2]; }},
        {"fixWeek0", weekly, [=](RewardTest& t) { return dd(t).completedWeek[0]; }},
        {"fixWeek2", weekly, [=](RewardTest& t) { return dd(t).completedWeek[2]; }},
        {"skipTask0", tasks, [=](RewardTest& t) { return dd(t).taskCompleted[0]; }, true},
        {"skipTask1", tasks, [=](RewardTest& t) { return dd(t).taskCompleted[1]; }, true},
        {"skipTask2", tasks, [=](RewardTest& t) { return dd(t).taskCompleted[2]; }, true},
        {"saveMe",
         [](RewardTest& t) -> platform::Component* {
             return static_cast<RewardKeys&>(t).scripts().saveMe.Get();
         },
         [](RewardTest& t) { return static_cast<RewardKeys&>(t).scripts().saveMe->saveMeFree; }},
        {"doubleUpNow",
         [](RewardTest& t) -> platform::Component* {
             return static_cast<RewardKeys&>(t).scripts().chest.Get();
         },
         [](RewardTest& t) {
             return game::Showing(static_cast<RewardKeys&>(t).scripts().chest->prizeDoubled);
         }},
    };
    // Catches a row that is lost or added without thought, since the loops below would pass just
    // as well with fewer cases.
    ASSERT_EQ(cases.size(), 15u);
    // Keys that are not in the table, however close, and a target of another class.
    for (const char* other : {"", "freecoin", "FreeCoin", "freeCoin ", "fixDay1", "fixDay3", "fixWeek1",
                              "fixWeek3", "skipTask3", "saveme", "SaveMe", "doubleUp", "free500Coin"})
        for (const KeyCase& c : cases)
            Dispatch(other, c.target(*this));
    // Nothing may be granted yet, neither by the near-miss keys above nor by earlier rows of this
    // loop. Each right key is then tried with a component of the wrong class and with null, and
    // both must leave the state as it was.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_FALSE(c.granted(*this)) << "granted by another key";
        Dispatch(c.key, &pc()); // a target of the wrong class
        EXPECT_FALSE(c.granted(*this));
        Dispatch(c.key, nullptr);
        EXPECT_FALSE(c.granted(*this));
    }
    // The real grants come last: a look that has turned true would spoil the checks above that
    // expect false.
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.freshTasks)
            state.taskCompleted = {};
        Dispatch(c.key, c.target(*this));
        EXPECT_TRUE(c.granted(*this));
        Frames(1);
    }
}

class InterstitialPacing : public AdsGameTest {
protected:
    void SetUp() override {
        Boot(); // the scene opened on the menu: the first occasion
        Seconds(1.1f);
        ASSERT_TRUE(dd().interstitialAd && dd().interstitialAd->IsLoaded());
        // Opening the menu has already counted as one occasion, so the loops in the tests below
        // number theirs from 2.
        ASSERT_EQ(dd().clickBack, 1);
    }
};

TEST_F(InterstitialPacing, TheFirstNeedsSixOccasionsAndMoreThanTwentyFiveSecondsOutsideRuns) {
    // A run of 40 seconds: its own time does not count.
    pc().Go();
    // 2400 frames at 60 a second are the 40 seconds.
    for (int frame = 0; frame < 40 * 60; ++frame) {
        pc().blinking = true; // immune: the run goes on
        Frames(1);
    }
    ASSERT_TRUE(pc().playing);
    // Only the 1.1 seconds of the set-up and a little more have counted. With the run's time
    // included the value would be above 40.
    EXPECT_LT(dd().tBack, 2);
    // Ends the run by the flag alone, so no death or continue offer gets in the way.
    pc().playing = false;
    // The sixth occasion comes at n = 6, but less than two seconds have counted, so nothing shows
    // and the count goes on to 7 instead of starting again.
    for (int n = 2; n <= 7; ++n) {
        dd().ShowInterstitial();
        EXPECT_FALSE(AdOnScreen()) << "occasion " << n << " after " << dd().tBack << " s outside runs";
    }
    EXPECT_EQ(dd().clickBack, 7) << "no attempt yet";
    // Now the time is past 25 seconds too, and the next occasion, the eighth, shows the
    // advertisement and sets both counters to zero.
    Seconds(25.5f);
    dd().ShowInterstitial();
    EXPECT_TRUE(AdOnScreen());
    EXPECT_EQ(dd().clickBack, 0);
    EXPECT_EQ(dd().tBack, 0);
    Seconds(5.1f);
    CloseAd();
    EXPECT_FALSE(AdOnScreen());

    // The next one: six more occasions, and again more than 25 seconds.
    Seconds(26);
    // The count starts from 0 here, not from 1 as after Boot, so five calls reach 5 and it takes
    // the sixth to show one.
    for (int n = 1; n <= 5; ++n)
        dd().ShowInterstitial();
    EXPECT_FALSE(AdOnScreen()) << "five occasions are not enough";
    dd().ShowInterstitial();
    EXPECT_TRUE(AdOnScreen());
}

TEST_F(InterstitialPacing, OneNotLoadedInTimeIsSkippedAndTheCountStartsAgain) {
    auto unloaded = engine.ads().CreateInterstitial(engine.settings().interstitialUnitId);
    dd().interstitialAd = unloaded; // never loaded
    Seconds(26);
    // Starting from 1, five calls bring the count to 6 with more than 25 seconds passed, so the
    // last call does make an attempt. It finds nothing loaded, and both counters still go back to
    // zero: a missed attempt costs a full new round.
    for (int n = 2; n <= 6; ++n)
        dd().ShowInterstitial();
    EXPECT_FALSE(AdOnScreen());
    EXPECT_EQ(dd().clickBack, 0);
    EXPECT_EQ(dd().tBack, 0);
    EXPECT_NE(dd().interstitialAd, unloaded) << "a new one is requested";
    // The replacement needs its own second of loading before it can be used.
    Seconds(1.1f);
    EXPECT_TRUE(dd().interstitialAd->IsLoaded());
}

} // namespace
