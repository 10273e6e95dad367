/*
 * Boots the whole game on a test engine with a chosen clock and checks what holds it together
 * across frames and scene reloads. The state reached through dd() outlives a reload, while the
 * registry and the scene around it are bound anew. Tests therefore call Boot() first, set values
 * on dd() or the engine, then advance with Frames(), Seconds() or Reload() and look at both sides.
 * Sixty frames count as one second.
 */
#include "core/DontDestroy.h"
#include "platform/ads/AdService.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/TapToPlay.h"
#include "tests/support/TestEngine.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
using game::DontDestroy;
using game::PlayerController;
using game::Scripts;

namespace {

class Spine : public GameTest {
protected:
    // Puts the clock first and leaves developer mode off by default. The qualified call is needed
    // because this name hides the one in the base class.
    void Boot(const char* clock, bool developer = false) { GameTest::Boot(developer, clock); }
};

TEST_F(Spine, ReloadsKeepOneStateBoundToTheNewRegistryAndUndoThePause) {
    Boot("2026-12-21T10:00:00");
    DontDestroy* first = &dd();
    dd().totalCoin = 77;
    for (int i = 0; i < 3; ++i) {
        // Paused again in every round, so each reload has to undo the pause itself.
        engine.time().SetTimeScale(0);
        engine.audio().SetListenerPaused(true);
        Reload();
        EXPECT_EQ(Count("DD"), 1);
        EXPECT_EQ(&dd(), first);
        // The link is checked in both directions: a stale pointer on either side would refer to
        // the scene that was left.
        EXPECT_EQ(dd().s.Get(), &scripts());
        EXPECT_EQ(scripts().dd.Get(), first);
        EXPECT_EQ(engine.time().timeScale(), 1);
        EXPECT_FALSE(engine.audio().listenerPaused());
    }
    EXPECT_EQ(dd().totalCoin, 77);
}

TEST_F(Spine, CountingAnimationRunsInRealTimeAndEndsOnTheExactTotal) {
    Boot("2026-12-21T10:00:00");
    dd().oldTotalCoin = 100;
    dd().totalCoin = 1100;
    dd().Regulate();
    // With scaled time stopped, the count can advance on real time alone.
    engine.time().SetTimeScale(0);
    int last = 0;
    std::vector<int> shown;
    // 45 frames are 0.75 seconds. Entry 10 is read after eleven frames and must lie strictly
    // between the two totals, which rules out a jump straight to the end.
    for (int i = 0; i < 45; ++i) {
        Frames(1);
        shown.push_back(std::stoi(pc().totalCoinText->text));
    }
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_GE(shown[i], shown[i - 1]);
    EXPECT_GT(shown[10], 100);
    EXPECT_LT(shown[10], 1100);
    last = shown.back();
    EXPECT_EQ(last, 1100);
    EXPECT_GE(dd().tRegulate, 1);
}

TEST_F(Spine, RunTimersOnlyInARunAndNothingWhilePaused) {
    Boot("2026-12-21T10:00:00");
    Frames(60);
    // tBack already runs before the run starts, while tMask waits for Go(). The tolerance of 0.05
    // is three frames; the 0.02 used later is little more than one.
    EXPECT_NEAR(dd().tBack, 1.0f, 0.05f);
    EXPECT_EQ(dd().tMask, 0);
    pc().Go();
    Frames(60);
    EXPECT_NEAR(dd().tMask, 1.0f, 0.02f);
    EXPECT_NEAR(dd().tExtra, 1.0f, 0.02f);
    // Kept so that the paused second can be compared exactly, with no tolerance.
    float back = dd().tBack;
    engine.time().SetTimeScale(0);
    Frames(60);
    EXPECT_NEAR(dd().tMask, 1.0f, 0.02f);
    EXPECT_EQ(dd().tBack, back);
}

TEST_F(Spine, GoCarriedAcrossAReloadStartsTheRunOnTheFirstFrame) {
    Boot("2026-12-21T10:00:00");
    int clickBack = dd().clickBack;
    dd().go = true;
    // Above 150 on purpose, so the lowering at a carried start can be seen.
    dd().tExtra = 172;
    Reload();
    EXPECT_TRUE(pc().started);
    EXPECT_TRUE(pc().playing);
    EXPECT_NEAR(dd().tExtra, 150, 0.05f) << "lowered to 150, then a frame of the run";
    EXPECT_FALSE(scripts().ttp->IsInvoking("Animals"));
    EXPECT_EQ(dd().clickBack, clickBack) << "no interstitial chance when the run starts at once";
    dd().go = false;
    Reload();
    // Set after the reload, so what follows tests Go() alone: it leaves 160 untouched, and the
    // lowering to 150 belongs to the carried start. No frame passes before the check, so the value
    // is exact.
    dd().tExtra = 160;
    EXPECT_FALSE(pc().started);
    EXPECT_TRUE(scripts().ttp->IsInvoking("Animals"));
    EXPECT_EQ(dd().clickBack, clickBack + 1);
    pc().Go();
    EXPECT_EQ(dd().tExtra, 160);
}

TEST_F(Spine, SundayJackpotBannerOncePerApplicationRun) {
    Boot("2026-12-20T10:00:00"); // a Sunday
    EXPECT_EQ(Count("Jackpot"), 1);
    // Viewport coordinates run from 0 to 1 across the view, so an x above 1 is beyond its right
    // edge and 0.5 is the middle.
    Vec3 at = Camera::Main(engine)->WorldToViewportPoint(Root("Jackpot")->transform().position());
    EXPECT_GT(at.x, 1.15f) << "made right of the view";
    EXPECT_NEAR(at.y, 0.725f, 1e-4f);
    // It glides into the middle of the view at that height and stays there.
    Seconds(1);
    at = Camera::Main(engine)->WorldToViewportPoint(Root("Jackpot")->transform().position());
    EXPECT_NEAR(at.x, 0.5f, 1e-3f);
    EXPECT_NEAR(at.y, 0.725f, 1e-4f);
    Seconds(2);
    EXPECT_NEAR(Camera::Main(engine)->WorldToViewportPoint(Root("Jackpot")->transform().position()).x, 0.5f,
                1e-3f);
    // The clock still says Sunday, so the date alone does not bring the banner back.
    Reload();
    EXPECT_EQ(Count("Jackpot"), 0) << "the banner belongs to the first scene; no new one";
}

TEST_F(Spine, NoJackpotBannerOnAWeekday) {
    // The day after the Sunday used above, so the weekday is what differs.
    Boot("2026-12-21T10:00:00");
    EXPECT_EQ(Count("Jackpot"), 0);
}

TEST_F(Spine, AdvertisementsStartOutsideDeveloperModeOnly) {
    Boot("2026-12-21T10:00:00");
    EXPECT_TRUE(engine.ads().initialized());
    EXPECT_NE(dd().rewardAd, nullptr);
    EXPECT_NE(dd().interstitialAd, nullptr);
}

TEST_F(Spine, DeveloperModeSkipsAdvertisementsAndSegments) {
    Boot("2026-12-21T10:00:00", true);
    EXPECT_FALSE(engine.ads().initialized());
    EXPECT_EQ(dd().rewardAd, nullptr);
    // Developer mode also shows in the state itself, as a fixed amount of gold.
    EXPECT_EQ(dd().totalGold, 1000000);
}

TEST_F(Spine, SavedFirstLaunchIsNotAppliedAgain) {
    Boot("2026-12-21T10:00:00");
    // The second load of the scene in the same run only rebinds: the defaults are not reapplied.
    dd().bubbleHave = 0;
    Reload();
    EXPECT_EQ(dd().bubbleHave, 0);
}

} // namespace
