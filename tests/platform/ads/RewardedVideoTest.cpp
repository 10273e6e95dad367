/*
 * Follows the rewarded video from loading to its reward, its early close or the removal of its
 * overlay. Start() must come after a test has adjusted the settings, since it passes them to the
 * service; it also connects the counts that most checks read. A test then loads, shows and runs
 * frames, and compares how often the reward and the close were notified. The reward is tied to
 * playing to the end, and one load pays for one show.
 */
#include "AdsFixture.h"

#include "platform/object/World.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

using namespace platform;
using test::Counts;

namespace {

class RewardedVideoTest : public test::AdsTest {
protected:
    // Starts the service with `settings` and counts the video's notifications.
    void Start() {
        ads().Initialize(settings);
        Watch(video(), counts);
    }
    Counts counts;
};

class WatchedToTheEnd : public RewardedVideoTest, public ::testing::WithParamInterface<float> {};

TEST_P(WatchedToTheEnd, CountsDownInRealTimeAndGrantsExactlyOnce) {
    Start();
    engine.time().SetTimeScale(GetParam());
    LoadVideo();
    const float scaledBefore = engine.time().time();
    video().Show();
    EXPECT_TRUE(ads().IsShowing());

    struct Step {
        float until; // real seconds since Show
        const char* countdown;
    };
    float elapsed = 0;
    // The times count from Show, so RunFor gets the difference: from 1 to 3.5 it runs 2.5 s. The
    // countdown is the remaining time rounded up: at 3.5 s, 1.5 s remain and it reads 2; at
    // exactly 1 s, 4 s remain and it reads 4.
    for (Step step : {Step{0, "5"}, Step{0.75f, "5"}, Step{1, "4"}, Step{3.5f, "2"}, Step{4.75f, "1"}}) {
        RunFor(step.until - elapsed);
        elapsed = step.until;
        EXPECT_EQ(Countdown(), step.countdown) << "at " << elapsed << " s";
        EXPECT_EQ(counts.rewarded, 0) << "at " << elapsed << " s";
    }
    RunFor(5 - elapsed);
    EXPECT_EQ(counts.rewarded, 1);
    EXPECT_EQ(counts.closed, 1);
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(Part("Close"), nullptr) << "the overlay closes by itself";

    // Runs well past the end to catch a second reward or close.
    RunFor(10);
    EXPECT_EQ(counts.rewarded, 1);
    EXPECT_EQ(counts.closed, 1);
    // At scale 1 the clock has moved on during the 10 s since the close, so the comparison holds
    // for scale 0 alone.
    if (GetParam() == 0) {
        EXPECT_EQ(engine.time().time(), scaledBefore) << "the game's clock stood still meanwhile";
    }
}

INSTANTIATE_TEST_SUITE_P(TimeScales, WatchedToTheEnd, ::testing::Values(1.0f, 0.0f));

TEST_F(RewardedVideoTest, ClosedEarlyGrantsNothing) {
    Start();
    LoadVideo();
    video().Show();
    RunFor(2);
    TapClose();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(Part("Countdown"), nullptr);
    EXPECT_EQ(counts.closed, 1);
    // Goes past the moment the 5 s video would have ended; a countdown left running after the
    // close would grant the reward here.
    RunFor(10);
    EXPECT_EQ(counts.rewarded, 0);
    EXPECT_FALSE(video().IsLoaded());
}

TEST_F(RewardedVideoTest, RewardArrivesDuringAFrameNeverInsideShow) {
    // With both lengths at zero no waiting time is left to hide behind: a reward or a finished
    // load can be late only because it waits for a frame.
    settings.standInVideoSeconds = 0;
    settings.standInLoadSeconds = 0;
    Start();
    bool inShow = false;
    // One entry is added per notification, so comparing with a single-element vector checks the
    // number of rewards as well as where they came from.
    std::vector<bool> seenInFrame, seenInShow;
    video().onRewardEarned.Subscribe([&] {
        seenInFrame.push_back(inFrame);
        seenInShow.push_back(inShow);
    });

    video().Load(settings.rewardedUnitId);
    EXPECT_FALSE(video().IsLoaded()) << "even an instant load ends in a frame";
    Frame();
    ASSERT_TRUE(video().IsLoaded());
    inShow = true;
    video().Show();
    inShow = false;
    EXPECT_EQ(counts.rewarded, 0) << "nothing is granted inside Show";
    Frame();
    EXPECT_EQ(counts.rewarded, 1);
    EXPECT_EQ(seenInFrame, (std::vector<bool>{true}));
    EXPECT_EQ(seenInShow, (std::vector<bool>{false}));
}

TEST_F(RewardedVideoTest, ShowingConsumesTheVideoUntilItIsLoadedAgain) {
    Start();
    LoadVideo();
    video().Show();
    EXPECT_FALSE(video().IsLoaded()) << "a shown video needs a new load";
    video().Show();
    EXPECT_TRUE(Logged("rewarded video not shown: none is loaded"));

    // The next video loads while this one plays, but waits for the screen.
    video().Load(settings.rewardedUnitId);
    // Uses 1 of the playing video's 5 s, enough for the next load to finish; the 4 s run further
    // down completes the first video.
    RunFor(1);
    EXPECT_TRUE(video().IsLoaded());
    video().Show();
    EXPECT_TRUE(Logged("another advertisement is on screen"));
    EXPECT_TRUE(video().IsLoaded()) << "a refused show keeps the video";

    RunFor(4);
    EXPECT_EQ(counts.rewarded, 1);
    video().Show();
    EXPECT_TRUE(ads().IsShowing());
    RunFor(5);
    EXPECT_EQ(counts.rewarded, 2);

    // The refusal near the start already logged "none is loaded"; without emptying the log the
    // check below would pass on that old message.
    logged.clear();
    video().Show();
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_TRUE(Logged("none is loaded"));
    RunFor(10);
    EXPECT_EQ(counts.rewarded, 2);
}

TEST_F(RewardedVideoTest, OverlaySwallowsPointerHitsUntilItCloses) {
    Start();
    // A game button under the whole screen.
    GameObject* menu = engine.world().CreateObject("menu");
    // A high sorting order makes the test stricter: the overlay has to take hits even from a
    // canvas at 100.
    menu->AddComponent<Canvas>()->sortingOrder = 100;
    GameObject* g = engine.world().CreateObject("button", &menu->transform());
    g->AddComponent<UiRect>()->StretchToParent();
    g->AddComponent<Image>();
    int clicks = 0;
    g->AddComponent<Button>()->onClick.push_back([&clicks] { ++clicks; });
    const Vec2 centre{270, 480};
    // Proves that the button reacts at this point, so the missing clicks later are due to the
    // overlay.
    Tap(centre);
    ASSERT_EQ(clicks, 1);

    LoadVideo();
    video().Show();
    Tap(centre);
    Tap({5, 5});
    EXPECT_EQ(clicks, 1) << "the overlay takes every hit";
    TapClose();
    EXPECT_EQ(clicks, 1) << "the close button's click is not passed on";
    Tap(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(RewardedVideoTest, OverlayRemovedByAnyoneElseCountsAsClosedEarly) {
    Start();
    LoadVideo();
    video().Show();
    engine.world().Destroy(engine.world().Find(AdOverlay::kRootName));
    // Longer than the 5 s video, so a reward still pending after the removal would show up in the
    // counts.
    RunFor(6);
    EXPECT_FALSE(ads().IsShowing());
    EXPECT_EQ(counts.closed, 1);
    EXPECT_EQ(counts.rewarded, 0);

    // The next video builds the overlay again.
    LoadVideo();
    video().Show();
    EXPECT_EQ(Countdown(), "5");
    RunFor(5);
    EXPECT_EQ(counts.rewarded, 1);
}

TEST_F(RewardedVideoTest, IdentifiersAndLengthsComeFromTheSettingsFile) {
    const std::string text =
        R"({"rewardedUnitId": "unit-7", "standInVideoSeconds": 2, "standInLoadSeconds": 0.5})";
    // Parse takes bytes, and the span merely views the characters of text, which therefore has to
    // stay alive during the call.
    settings =
        PlatformSettings::Parse(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                                "settings.json", engine.log());
    Start();
    video().Load("unit-7");
    Frame();
    EXPECT_FALSE(video().IsLoaded());
    Frame();
    ASSERT_TRUE(video().IsLoaded());
    video().Show();
    RunFor(1.75f);
    EXPECT_EQ(counts.rewarded, 0);
    // 1.75 of the 2 s have passed without a reward; this frame carries the video over its end.
    Frame();
    EXPECT_EQ(counts.rewarded, 1);
    EXPECT_TRUE(logged.empty());
}

} // namespace
