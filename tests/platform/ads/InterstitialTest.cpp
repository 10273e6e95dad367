/*
 * Runs interstitials through the ad service in steps of real time and checks when they can be
 * closed, which notifications they raise and how they share the screen with the rewarded video.
 * The tests take a loaded ad from the fixture, show it, then run frames and compare the overlay's
 * parts with the counters.
 */
#include "AdsFixture.h"
#include "platform/time/Time.h"

#include <memory>

using namespace platform;
using test::Counts;

namespace {

class InterstitialTest : public test::AdsTest {
protected:
    InterstitialTest() {
        ads().Initialize(settings);
        Watch(video(), videoCounts);
    }
    // Loading completes only as frames run: the default 1 s is four frames of 0.25 s.
    std::shared_ptr<InterstitialAd> Loaded() {
        std::shared_ptr<InterstitialAd> ad = ads().CreateInterstitial(settings.interstitialUnitId);
        ad->Load();
        RunFor(settings.standInLoadSeconds);
        EXPECT_TRUE(ad->IsLoaded());
        return ad;
    }
    Counts videoCounts;
};

// The back key does what the close button does, and only once there is one.
TEST_F(InterstitialTest, TheBackKeyClosesItOnceItsCountdownHasRun) {
    std::shared_ptr<InterstitialAd> ad = Loaded();
    Counts counts;
    Watch(*ad, counts);
    ad->Show();
    RunFor(2);
    engine.input().QueueKeyDown(Key::Escape);
    Frame();
    EXPECT_TRUE(ads().IsShowing()) << "not during the countdown";
    // 2 s, one frame and 4 s make 6.25 s, past the 5 s countdown, so the button is there.
    RunFor(4);
    ASSERT_NE(Part("Close"), nullptr);
    engine.input().QueueKeyDown(Key::Escape);
    Frame();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(counts.closed, 1);
}

TEST_F(InterstitialTest, ClosableOnlyAfterItsLengthAndStaysUntilClosed) {
    // With the game's clock stopped, the countdown below has to run in real time.
    engine.time().SetTimeScale(0);
    std::shared_ptr<InterstitialAd> ad = Loaded();
    Counts first;
    Watch(*ad, first);
    ad->Show();
    EXPECT_FALSE(ad->IsLoaded());
    // Each request replaces the handle at once; the one on screen lives on until it closes.
    ad = ads().CreateInterstitial(settings.interstitialUnitId);
    ad->Load();
    Counts second;
    // Watched after Load, yet its onLoaded is counted below: the load reports in a later frame,
    // not inside the call.
    Watch(*ad, second);

    EXPECT_EQ(Countdown(), "5");
    RunFor(4.75f);
    // 0.25 s remain and are shown rounded up.
    EXPECT_EQ(Countdown(), "1");
    EXPECT_EQ(Part("Close"), nullptr) << "no close button before the end";
    RunFor(0.25f);
    EXPECT_EQ(Countdown(), "");
    EXPECT_NE(Part("Close"), nullptr);
    RunFor(10);
    EXPECT_TRUE(ads().IsShowing()) << "an interstitial waits to be closed";
    EXPECT_EQ(first.closed, 0);

    TapClose();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(second.closed, 0);
    EXPECT_EQ(second.loaded, 1) << "the next one loaded meanwhile";
    EXPECT_EQ(videoCounts.rewarded, 0);
    EXPECT_EQ(videoCounts.closed, 0);

    ad->Show();
    EXPECT_TRUE(ads().IsShowing());
    EXPECT_EQ(Part("Close"), nullptr) << "the close button is hidden again";
}

TEST_F(InterstitialTest, OnlyOneAdvertisementIsOnScreenAtATime) {
    std::shared_ptr<InterstitialAd> ad = Loaded();
    LoadVideo();
    video().Show();
    ad->Show();
    EXPECT_TRUE(Logged("interstitial not shown: another advertisement is on screen"));
    EXPECT_TRUE(ad->IsLoaded());
    // The video leaves the screen by itself after 5 s, so the interstitial, still loaded after the
    // refused Show, can follow.
    RunFor(5);
    EXPECT_EQ(videoCounts.rewarded, 1);
    ad->Show();
    EXPECT_TRUE(ads().IsShowing());
    EXPECT_FALSE(ad->IsLoaded());
}

} // namespace
