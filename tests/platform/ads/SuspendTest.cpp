// While an advertisement is on screen the game stands still: its clocks, components, delayed
// calls, routines and animators wait; real time, the advertisement and its close button go on.
#include "AdsFixture.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/Component.h"
#include "platform/object/TypeBuilder.h"

using namespace platform;

namespace {

// Counts what the frame gives a component.
struct Ticks {
    int updates = 0, fixedSteps = 0, invoked = 0, routineSteps = 0;
};

class Ticker : public Component, public Ticks {
    PLATFORM_COMPONENT(Ticker)
public:
    static void Describe(TypeBuilder<Ticker>& t) { t.PLATFORM_OPERATION(Invoked); }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
    void Invoked() { ++invoked; }
    Routine Steps() {
        for (;;) {
            ++routineSteps;
            co_await WaitRealtime{0.1f};
        }
    }
};

PLATFORM_REGISTER(Ticker)

class SuspendTest : public test::AdsTest {};

TEST_F(SuspendTest, TheGameStandsStillUnderAnAdvertisementAndGoesOnAfterIt) {
    ads().Initialize(settings);
    LoadVideo();
    Ticker* ticker = engine.world().CreateObject("Ticker")->AddComponent<Ticker>();
    ticker->Invoke("Invoked", 0.5f);
    ticker->StartRoutine(ticker->Steps());
    Frame(kTapFrame);
    video().Show();
    Frame(kTapFrame); // the frame that put it on screen ran in full
    const Ticks before = *ticker;
    const float scaled = engine.time().time(), unscaled = engine.time().unscaledTime();
    const float real = engine.time().realtimeSinceStartup();

    RunFor(2);
    EXPECT_TRUE(ads().IsShowing());
    EXPECT_EQ(engine.time().time(), scaled);
    EXPECT_EQ(engine.time().unscaledTime(), unscaled);
    EXPECT_NEAR(engine.time().realtimeSinceStartup(), real + 2, 1e-4);
    EXPECT_EQ(engine.time().deltaTime(), 0);
    EXPECT_EQ(ticker->updates, before.updates);
    EXPECT_EQ(ticker->fixedSteps, before.fixedSteps);
    EXPECT_EQ(ticker->invoked, 0);
    EXPECT_EQ(ticker->routineSteps, before.routineSteps);
    EXPECT_TRUE(engine.audio().suspended());

    TapClose();
    EXPECT_FALSE(ads().IsShowing()) << "the close button works under the suspension";
    RunFor(1);
    EXPECT_GT(ticker->updates, before.updates);
    EXPECT_GT(ticker->fixedSteps, before.fixedSteps);
    EXPECT_EQ(ticker->invoked, 1);
    EXPECT_GT(ticker->routineSteps, before.routineSteps);
    EXPECT_FALSE(engine.audio().suspended());
    EXPECT_GT(engine.time().unscaledTime(), unscaled);
}

} // namespace
