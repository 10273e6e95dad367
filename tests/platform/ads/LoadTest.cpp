/*
 * Runs loads through their possible endings and checks the outcome, its timing and the logged
 * reason. The table-driven test puts a rewarded video and an interstitial through the same
 * conditions side by side, changing the network between the start and the end of the load. The
 * timing test counts frames up to the one that must complete a load, and the last test shows that
 * the settings of the first Initialize stay in force.
 */
#include "AdsFixture.h"
#include "platform/system/Network.h"
#include "platform/time/Time.h"

#include <cmath>
#include <memory>

using namespace platform;
using test::Counts;

namespace {

// Apart from "offline", a failing row differs from "reachable" in one condition, so the reason it
// expects can be traced to that condition.
struct LoadCase {
    const char* name;
    bool initialise;
    bool rightUnit;        // the unit identifier of the settings, or another one
    bool loadsFail;        // the stand-in's setting
    bool reachableAtStart; // the network when the load is asked for
    bool reachableAtEnd;   // and when its time is over
    const char* failure;   // expected reason in the log; null: the load succeeds
};

// GoogleTest finds this overload by argument type and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadOutcome : public test::AdsTest, public ::testing::WithParamInterface<LoadCase> {};

// The same rules for the rewarded video and an interstitial.
TEST_P(LoadOutcome, EndsAfterTheLoadTimeLoadedOrFailedWithTheReasonLogged) {
    const LoadCase& c = GetParam();
    // Set before Initialize, because settings handed over in a second call are ignored.
    settings.standInLoadsFail = c.loadsFail;
    if (c.initialise)
        ads().Initialize(settings);
    Counts videoCounts, interstitialCounts;
    Watch(video(), videoCounts);
    std::shared_ptr<InterstitialAd> interstitial =
        ads().CreateInterstitial(c.rightUnit ? settings.interstitialUnitId : "somebody-else");
    Watch(*interstitial, interstitialCounts);

    engine.network().SetReachable(c.reachableAtStart);
    video().Load(c.rightUnit ? settings.rewardedUnitId : "somebody-else");
    interstitial->Load();
    RunFor(0.75f);
    // Switching at 0.75 s of a 1 s load separates the two network flags: "offlineAtTheStart" has
    // the network back by now and must still fail, while "droppedDuringTheLoad" loses it here.
    engine.network().SetReachable(c.reachableAtEnd);
    for (const Counts* counts : {&videoCounts, &interstitialCounts})
        EXPECT_EQ(counts->loaded + counts->failed, 0) << "nothing ends before the load time";
    RunFor(0.25f);

    const bool loads = c.failure == nullptr;
    EXPECT_EQ(video().IsLoaded(), loads);
    EXPECT_EQ(interstitial->IsLoaded(), loads);
    for (const Counts* counts : {&videoCounts, &interstitialCounts}) {
        EXPECT_EQ(counts->loaded, loads ? 1 : 0);
        EXPECT_EQ(counts->failed, loads ? 0 : 1);
    }
    if (loads) {
        EXPECT_TRUE(logged.empty());
    } else {
        EXPECT_TRUE(Logged(std::string("rewarded video load failed: ") + c.failure));
        EXPECT_TRUE(Logged(std::string("interstitial load failed: ") + c.failure));
        // A failed load leaves nothing to show, so neither call may put an overlay on screen.
        video().Show();
        interstitial->Show();
        EXPECT_FALSE(ads().IsShowing());
    }
    RunFor(5);
    EXPECT_EQ(videoCounts.loaded + videoCounts.failed, 1) << "one outcome per load";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadOutcome,
    ::testing::Values(
        LoadCase{"reachable", true, true, false, true, true, nullptr},
        LoadCase{"offline", true, true, false, false, false, "the network is unreachable"},
        LoadCase{"offlineAtTheStart", true, true, false, false, true, "the network is unreachable"},
        LoadCase{"droppedDuringTheLoad", true, true, false, true, false, "the network is unreachable"},
        LoadCase{"setToFail", true, true, true, true, true, "loads are set to fail"},
        LoadCase{"unknownUnit", true, false, false, true, true, "unknown unit identifier"},
        LoadCase{"notInitialised", false, true, false, true, true, "the service is not initialised"}),
    [](const ::testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

class LoadTime : public test::AdsTest, public ::testing::WithParamInterface<float> {};

TEST_P(LoadTime, LoadTakesItsConfiguredRealTime) {
    settings.standInLoadSeconds = GetParam();
    ads().Initialize(settings);
    Counts counts;
    Watch(video(), counts);
    engine.time().SetTimeScale(0);
    video().Load(settings.rewardedUnitId);
    EXPECT_FALSE(video().IsLoaded()) << "never loaded inside Load";
    // Rounds up to whole frames. For 0 s the quotient is 0 and max makes it 1: the loop then runs
    // no frame, and the single Frame after it must complete the load.
    const int frames = std::max(1, static_cast<int>(std::ceil(GetParam() / kStep)));
    for (int i = 1; i < frames; ++i)
        Frame();
    EXPECT_FALSE(video().IsLoaded()) << "one frame early";
    video().Load(settings.rewardedUnitId); // a load in progress is not restarted
    Frame();
    EXPECT_TRUE(video().IsLoaded());
    video().Load(settings.rewardedUnitId); // nor a loaded video reloaded
    RunFor(3);
    EXPECT_EQ(counts.loaded, 1);
}

INSTANTIATE_TEST_SUITE_P(Seconds, LoadTime, ::testing::Values(0.0f, 1.0f, 2.5f));

class ServiceTest : public test::AdsTest {};

TEST_F(ServiceTest, SecondInitialiseIsIgnored) {
    ads().Initialize(settings);
    PlatformSettings failing = settings;
    failing.standInLoadsFail = true;
    ads().Initialize(failing);
    EXPECT_TRUE(Logged("already initialised"));
    // Had the second settings been taken, this load would end in failure.
    LoadVideo();
}

} // namespace
