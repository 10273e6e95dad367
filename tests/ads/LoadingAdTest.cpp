// The wait panel: its two views with the network, the dots, the continue countdown, the back key.
#include "AdsGameFixture.h"

#include "platform/anim/Animator.h"
#include "platform/time/Time.h"
#include "run/SaveMe.h"

using game::LoadingAd;

namespace {

// NextDots works from the text alone. Five spaced dots wrap to the empty text, which leads to one
// dot again, and a text that is not a step of the cycle, such as ".." without a space, comes back
// unchanged.
TEST(LoadingAdDots, TheCycleWrapsFromFiveDotsToNoneAndLeavesOtherTextsAlone) {
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"", "."},
        {".", ". ."},
        {". .", ". . ."},
        {". . .", ". . . ."},
        {". . . .", ". . . . ."},
        {". . . . .", ""},
        {"..", ".."},
        {"Loading", "Loading"},
    };
    for (const auto& [from, to] : steps)
        EXPECT_EQ(LoadingAd::NextDots(from), to) << '"' << from << '"';
}

class LoadingAdTest : public AdsGameTest {
protected:
    bool Shown(const platform::Ref<platform::GameObject>& g) { return game::Showing(g); }
};

TEST_F(LoadingAdTest, TheDotsAdvanceEveryHalfSecondOfRealTimeAlsoWhenTheGameStandsStill) {
    // With failing loads no video can end the wait, so the panel stays open for the three and a
    // half seconds the steps take.
    engine.settings().standInLoadsFail = true;
    Boot();
    // Dots driven by game time would now stay at the first step for good.
    engine.time().SetTimeScale(0);
    AskForGold();
    ASSERT_TRUE(WaitPanelOpen());
    ASSERT_TRUE(Shown(loadingAd().loading));
    EXPECT_FALSE(Shown(loadingAd().check));
    const std::vector<std::string> cycle = {".", ". .", ". . .", ". . . .", ". . . . .", "", "."};
    // A step lasts 30 frames, half a second, and is read at its start and 15 frames in, so dots
    // that move too early fail as well as dots that move too late. The first entry is one dot: the
    // panel opens with the first step already taken.
    for (size_t step = 0; step < cycle.size(); ++step) {
        EXPECT_EQ(loadingAd().dotText->text, cycle[step]) << "after " << step * 0.5 << " s";
        Frames(15);
        EXPECT_EQ(loadingAd().dotText->text, cycle[step]) << "still, a quarter second later";
        Frames(15);
    }
}

TEST_F(LoadingAdTest, TheNetworkSwitchesTheViewsAndTheVideoFollowsItsReturn) {
    Boot();
    // Cut right after Boot, before the first video's second of loading is over, so the ask below
    // finds no video.
    engine.network().SetReachable(false);
    Seconds(2);
    const int gold = dd().totalGold;
    AskForGold();
    ASSERT_TRUE(WaitPanelOpen());
    EXPECT_TRUE(Shown(loadingAd().check)) << "no connection";
    EXPECT_FALSE(Shown(loadingAd().loading));
    EXPECT_FALSE(loadingAd().online);
    Seconds(3);
    EXPECT_TRUE(Shown(loadingAd().check)) << "it waits without a time limit";

    engine.network().SetReachable(true);
    Seconds(0.3f);
    EXPECT_TRUE(Shown(loadingAd().loading)) << "back to loading within a look";
    EXPECT_FALSE(Shown(loadingAd().check));
    EXPECT_TRUE(loadingAd().online);

    engine.network().SetReachable(false);
    Seconds(0.3f);
    EXPECT_TRUE(Shown(loadingAd().check)) << "the network went off again";
    const std::string dots = loadingAd().dotText->text;
    Seconds(1);
    EXPECT_EQ(loadingAd().dotText->text, dots) << "the dots stop with the loading view";

    engine.network().SetReachable(true);
    Seconds(1.4f); // a look, then a load of a second
    EXPECT_TRUE(AdOnScreen()) << "the video shows as soon as it is loaded";
    EXPECT_FALSE(WaitPanelOpen());
    EXPECT_EQ(loadingAd().pw, 0u);
    EXPECT_EQ(loadingAd().d, 0u);
    WatchVideo();
    EXPECT_EQ(dd().totalGold, gold + 2);
}

TEST_F(LoadingAdTest, OverTheContinueOfferItHoldsTheCountdownAndBackClosesIt) {
    engine.settings().standInLoadsFail = true;
    Boot();
    pc().Go();
    Seconds(1);
    pc().Death();
    Seconds(2.1f);
    game::SaveMe& saveMe = *scripts().saveMe;
    ASSERT_TRUE(Shown(panels().saveMePanel));
    Tap(*saveMe.freeSaveMe);
    ASSERT_TRUE(WaitPanelOpen());
    EXPECT_EQ(saveMe.anim->GetFloat("Speed"), 0) << "the countdown stands still";
    // The countdown is an animation, so its progress is the clip's normalized time and a Speed of
    // 0 holds it where it is.
    const float at = saveMe.anim->NormalizedTime(0);
    // Long enough to prove the hold: once released, the countdown ends within the 5.5 seconds
    // waited below, so a running one would have closed the offer by now.
    Seconds(10);
    EXPECT_TRUE(Shown(panels().saveMePanel)) << "the offer waits with the panel";
    EXPECT_FLOAT_EQ(saveMe.anim->NormalizedTime(0), at);

    Back();
    EXPECT_FALSE(WaitPanelOpen());
    EXPECT_EQ(loadingAd().pw, 0u);
    EXPECT_EQ(saveMe.anim->GetFloat("Speed"), 1) << "the countdown runs again";
    Seconds(0.5f);
    EXPECT_GT(saveMe.anim->NormalizedTime(0), at);
    Seconds(5);
    EXPECT_FALSE(Shown(panels().saveMePanel)) << "and ends the run";
}

TEST_F(LoadingAdTest, ItsCloseButtonClosesIt) {
    engine.settings().standInLoadsFail = true;
    Boot();
    AskForGold();
    ASSERT_TRUE(WaitPanelOpen());
    Tap(Object("LoadingAdPanel/Card/Close"));
    EXPECT_FALSE(WaitPanelOpen());
    // Leaves time for a wait loop that was still running to show itself.
    Seconds(1);
    EXPECT_FALSE(WaitPanelOpen()) << "the stopped wait loop opens nothing again";
}

} // namespace
