/*
 * Steps a test engine frame by frame and checks when delayed calls and routines run. Delayed calls
 * name an operation that the component has registered and follow scaled time, so they stand still
 * at time scale 0; a routine chooses between scaled and real time at each wait. Both belong to
 * their component and end when its object is destroyed, and routines also end when it is
 * deactivated. The waits are checked a few frames to either side of the due time, because work
 * happens on whole frames of 1/60 second.
 */
#include "platform/object/TypeBuilder.h"
#include "platform/object/World.h"
#include "platform/time/Invokes.h"
#include "platform/time/Routines.h"
#include "platform/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace test {

class Clocked : public Component {
    PLATFORM_COMPONENT(Clocked)
public:
    int calls = 0;
    std::vector<std::string> steps;
    void Tick() { ++calls; }
    // Registered with a parameter only so that a delayed call to it can be refused.
    void Needs(int) {}
    static void Describe(TypeBuilder<Clocked>& t) { t.PLATFORM_OPERATION(Tick).PLATFORM_OPERATION(Needs); }

    // Records each number before waiting, so `steps` shows how many waits have finished: from 3,
    // "go" appears after three of them.
    Routine Countdown(int from, bool scaled) {
        for (int n = from; n > 0; --n) {
            steps.push_back(std::to_string(n));
            if (scaled)
                co_await WaitScaled{1};
            else
                co_await WaitRealtime{1};
        }
        steps.push_back("go");
    }
};
PLATFORM_REGISTER(Clocked)

} // namespace test

namespace {

using test::Clocked;

class Delayed : public ::testing::Test {
protected:
    void Seconds(float s) {
        // Rounds to the nearest whole frame: 0.45 seconds gives 27 frames and 1.02 seconds gives
        // 61.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    TestEngine engine;
    // Declared after `engine`, because members are initialised in order and this one needs the
    // world.
    Clocked* c = engine.world().CreateObject("c")->AddComponent<Clocked>();
};

TEST_F(Delayed, InvokeWaitsWhileTimeIsStopped) {
    c->Invoke("Tick", 0.5f);
    engine.time().SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(c->calls, 0);
    EXPECT_TRUE(c->IsInvoking("Tick"));
    engine.time().SetTimeScale(1);
    // The two stopped seconds do not count. 27 frames are 0.45 seconds, short of 0.5; the next 6
    // frames bring it to 0.55 and the call is made.
    Seconds(0.45f);
    EXPECT_EQ(c->calls, 0);
    Seconds(0.1f);
    EXPECT_EQ(c->calls, 1);
    EXPECT_FALSE(c->IsInvoking("Tick"));
}

TEST_F(Delayed, RepeatingCallsUntilCancelled) {
    c->InvokeRepeating("Tick", 7.5f, 7.5f);
    Seconds(7.4f);
    EXPECT_EQ(c->calls, 0);
    // 444 frames and then 912 make 22.6 seconds, just past the calls due at 7.5, 15 and 22.5.
    Seconds(15.2f);
    EXPECT_EQ(c->calls, 3);
    c->CancelInvoke("Tick");
    Seconds(10);
    EXPECT_EQ(c->calls, 3);
}

TEST_F(Delayed, CallsGoWithTheirComponentAndUnknownOperationsAreRefused) {
    EXPECT_FALSE(engine.invokes().Add(*c, "Nothing", 1));
    EXPECT_FALSE(engine.invokes().Add(*c, "Needs", 1)) << "delayed calls take no argument";
    c->Invoke("Tick", 1);
    engine.world().Destroy(&c->gameObject());
    Seconds(2);
    // The pending call is dropped along with its component, not kept until it falls due.
    EXPECT_EQ(engine.invokes().pendingCount(), 0u);
}

TEST_F(Delayed, RealTimeRoutinesRunAtTimeScaleZeroScaledOnesWait) {
    GameObject* other = engine.world().CreateObject("other");
    Clocked* scaled = other->AddComponent<Clocked>();
    engine.time().SetTimeScale(0);
    c->StartRoutine(c->Countdown(3, false));
    scaled->StartRoutine(scaled->Countdown(3, true));
    EXPECT_EQ(c->steps, (std::vector<std::string>{"3"})) << "a routine runs to its first wait at once";
    Seconds(1.02f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"3", "2"}));
    // 61 and 121 frames make about 3.03 seconds, enough for all three one-second waits; the small
    // extra absorbs waits that end on the next frame.
    Seconds(2.02f);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"3", "2", "1", "go"}));
    EXPECT_EQ(scaled->steps, (std::vector<std::string>{"3"}));
    EXPECT_EQ(engine.routines().runningCount(), 1u);
}

TEST_F(Delayed, RoutinesStopWithTheirOwner) {
    c->StartRoutine(c->Countdown(5, false));
    Seconds(1.02f);
    c->gameObject().SetActive(false);
    // Switching the object on again does not resume the routine: "3" never follows, even after
    // three more seconds.
    c->gameObject().SetActive(true);
    Seconds(3);
    EXPECT_EQ(c->steps, (std::vector<std::string>{"5", "4"})) << "deactivating the object stops it";
    c->StartRoutine(c->Countdown(5, false));
    engine.world().Destroy(&c->gameObject());
    Seconds(2);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(Delayed, OwnerStopsItsRoutine) {
    unsigned long id = c->StartRoutine(c->Countdown(5, false));
    EXPECT_TRUE(engine.routines().IsRunning(id));
    c->StopRoutine(id);
    Seconds(2);
    // "5" was recorded inside StartRoutine, before the stop, so it stays.
    EXPECT_EQ(c->steps, (std::vector<std::string>{"5"}));
}

} // namespace
