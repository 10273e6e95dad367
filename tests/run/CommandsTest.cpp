/*
 * Drives the boat's lane changes through direct Turn calls, queued keys and simulated touches,
 * then checks the lane index, the animator state and the boat's place on the x axis. A request can
 * be dropped because the running turn is too young, refused at an outer lane, or accepted, which
 * starts the matching clip and moves the index at once. Loops over cases share one run, so they
 * set the state they need by hand and let time pass between cases; otherwise one case would spoil
 * the next.
 */
#include "BoatFixture.h"
#include "platform/input/Input.h"
#include "platform/object/Reflection.h"
#include "platform/time/Time.h"
#include "run/LaneChange.h"

using namespace platform;
using game::Commands;
using game::TurnDirection;
constexpr TurnDirection kTurnLeft = TurnDirection::Left;
constexpr TurnDirection kTurnRight = TurnDirection::Right;

namespace {

// Indexed by currentRoute: 0 is the left lane, 1 the middle, 2 the right, so a full lane change
// moves the boat by 1.8.
constexpr float kLane[] = {-1.8f, 0, 1.8f};

class CommandsTest : public BoatTest {
protected:
    // Holds the speed where it is, so the gate's speed position stays put.
    void HoldSpeed(float speed) {
        pc().speed = speed;
        pc().accelerate = false;
    }
    // Left, D, right, A, half a second apart: the lane after each.
    std::vector<int> PressLaneKeys() {
        std::vector<int> lanes;
        for (Key key : {Key::Left, Key::D, Key::Right, Key::A}) {
            engine.input().QueueKeyDown(key);
            Frames(1);
            lanes.push_back(com().currentRoute);
            // Thirty frames is well past the 13 after which the timing test sees a turn accepted
            // at speed 5, so the gate drops none of these keys.
            Seconds(0.5f);
        }
        return lanes;
    }
    // The offset is in pixels from the centre, with positive y pointing up. It arrives as a single
    // move, so the threshold is judged on the whole offset.
    void Swipe(Vec2 d) {
        Press(kCentre);
        Move(kCentre + d);
        Release(kCentre + d);
    }
};

TEST_F(CommandsTest, EachLaneAndDirectionPlaysItsTurnAndCarriesTheBoatExactlyOneLane) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    struct Case {
        int route;
        TurnDirection turn;
        const char* state;
        int after;
        bool refused;
    };
    // The cases form a chain: after the first, each starts in the lane where the one before ended,
    // so the boat really is where the index says.
    const Case cases[] = {
        {2, kTurnLeft, "Turn Left 1", 1, false},   {1, kTurnLeft, "Turn Left 2", 0, false},
        {0, kTurnLeft, "Turn Left 3", 0, true},    {0, kTurnRight, "Turn Right 1", 1, false},
        {1, kTurnRight, "Turn Right 2", 2, false}, {2, kTurnRight, "Turn Right 3", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        com().currentRoute = c.route;
        com().refused = false;
        // The event count runs on through the cases, so only the difference belongs to this turn.
        int turns = Events(4);
        com().Turn(c.turn);
        EXPECT_EQ(boatAnim().CurrentStateName(0), c.state);
        EXPECT_EQ(com().currentRoute, c.after);
        EXPECT_EQ(com().refused, c.refused);
        EXPECT_EQ(Events(4) - turns, c.refused ? 0 : 1) << "only real lane changes count";
        EXPECT_FLOAT_EQ(boatAnim().GetFloat("Turn"), 1.5f);
        // A refused turn ends in the lane it began in, so the final position alone can't show that
        // the boat went out to the wall. The largest distance seen over 30 frames does.
        float outermost = 0;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            outermost = std::max(outermost, std::fabs(boat().localPosition().x));
        }
        EXPECT_NEAR(boat().localPosition().x, kLane[c.after], 1e-4f);
        EXPECT_NEAR(boat().localRotation(), 0, 1e-4f);
        if (c.refused) {
            EXPECT_GT(outermost, 2.0f) << "the refused turn heads for the wall";
            EXPECT_TRUE(c.turn == kTurnLeft ? com().kickLeft : com().kickRight)
                << "and meets it: the wall kicks the boat back";
        } else {
            EXPECT_LE(outermost, 1.8f + 1e-4f);
        }
    }
}

// Scripts and content name the turn by its code through the reflected operation "Turn".
TEST_F(CommandsTest, TheTurnOperationTakesOneForLeftZeroForRightAndIgnoresAnyOtherCode) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    struct Case {
        int code;
        int after; // from the middle lane
    };
    const Case cases[] = {{1, 0}, {0, 2}, {2, 1}, {-1, 1}};
    const OperationInfo* turn = com().GetType().FindOperation("Turn");
    ASSERT_NE(turn, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        com().currentRoute = 1;
        // A left turn clears kickRight and a right turn clears kickLeft. With both set beforehand,
        // an accepted code leaves one of them, and only an ignored code leaves both.
        com().kickLeft = com().kickRight = true;
        std::string error;
        ASSERT_TRUE(turn->invoke(com(), Value::Int(c.code), error)) << error;
        EXPECT_EQ(com().currentRoute, c.after);
        EXPECT_EQ(com().kickLeft && com().kickRight, c.after == 1) << "an ignored code clears no wall kick";
        Seconds(1);
    }
}

TEST_F(CommandsTest, TimingGateOpensAt60PercentWhenSlowAnd40WhenFast) {
    Boot();
    StartRun();
    struct Case {
        float speed;
        int tooEarly, inTime; // frames after the first turn
        float k;
    };
    // The frame counts fit a clip of half a second. At speed 5 it plays at 1.5, and 60% takes 0.6
    // x 0.5 / 1.5 = 0.2 s, or 12 frames, between 11 and 13. At speed 12 it plays at 1.75, and 40%
    // takes about 6.9 frames, between 6 and 8.
    const Case cases[] = {{5, 11, 13, 1.5f}, {12, 6, 8, 1.75f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        HoldSpeed(c.speed);
        Seconds(1);
        com().currentRoute = 1;
        com().Turn(kTurnLeft);
        EXPECT_FLOAT_EQ(boatAnim().GetFloat("Turn"), c.k);
        Frames(c.tooEarly);
        com().Turn(kTurnRight);
        EXPECT_EQ(boatAnim().CurrentStateName(0), "Turn Left 2") << "dropped";
        EXPECT_EQ(com().currentRoute, 0);
        // Only the remaining frames are added, for example 13 - 11 = 2, because the dropped
        // request must not restart the running turn or its timing.
        Frames(c.inTime - c.tooEarly);
        com().Turn(kTurnRight);
        EXPECT_EQ(boatAnim().CurrentStateName(0), "Turn Right 1");
        EXPECT_EQ(com().currentRoute, 1);
    }
}

TEST_F(CommandsTest, ABoatKickedBackFromTheWallTurnsAtOnce) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    com().currentRoute = 0;
    com().Turn(kTurnLeft);
    // Three frames is far below the 11 that are still too early at speed 5.
    Frames(3);
    com().Turn(kTurnRight);
    EXPECT_EQ(boatAnim().CurrentStateName(0), "Turn Left 3") << "too early in the refused turn";
    // No frame passes between the dropped request and the next one, so it is the negative Turn
    // value alone that opens the gate.
    boatAnim().SetFloat("Turn", -0.5f * 1.5f); // what the wall contact does
    com().Turn(kTurnRight);
    EXPECT_EQ(boatAnim().CurrentStateName(0), "Turn Right 1");
    EXPECT_EQ(com().currentRoute, 1);
}

TEST_F(CommandsTest, EdgeRequestsAreIgnoredJustAfterAKickOrWhileDiving) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    struct Case {
        const char* why;
        int route;
        TurnDirection turn;
        bool kickLeft, kickRight, dive;
    };
    const Case cases[] = {{"kicked left", 0, kTurnLeft, true, false, false},
                          {"kicked right", 2, kTurnRight, false, true, false},
                          {"diving left", 0, kTurnLeft, false, false, true},
                          {"diving right", 2, kTurnRight, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Seconds(1);
        com().currentRoute = c.route;
        com().kickLeft = c.kickLeft;
        com().kickRight = c.kickRight;
        com().refused = false;
        scripts().uw->dive = c.dive;
        // A refused turn would also keep the lane index, so the unchanged state name and refused
        // flag are what prove that no turn towards the wall was started.
        std::string before = boatAnim().CurrentStateName(0);
        com().Turn(c.turn);
        EXPECT_EQ(boatAnim().CurrentStateName(0), before);
        EXPECT_FALSE(com().refused);
        EXPECT_EQ(com().currentRoute, c.route);
        scripts().uw->dive = false;
        com().kickLeft = com().kickRight = false;
    }
    // Diving does not stop ordinary lane changes.
    scripts().uw->dive = true;
    com().currentRoute = 1;
    com().Turn(kTurnLeft);
    EXPECT_EQ(com().currentRoute, 0);
}

TEST_F(CommandsTest, ARequestTheOtherWayClearsTheKickEvenWhenTooEarly) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    com().currentRoute = 1;
    com().Turn(kTurnRight); // the gate is closed for a while now
    // The kicks are set after the first turn, since that turn to the right would itself have
    // cleared kickLeft.
    com().kickLeft = true;
    com().kickRight = true;
    com().Turn(kTurnLeft);
    EXPECT_FALSE(com().kickRight);
    EXPECT_TRUE(com().kickLeft);
    com().Turn(kTurnRight);
    EXPECT_FALSE(com().kickLeft);
    EXPECT_EQ(com().currentRoute, 2) << "both late requests were dropped";
}

TEST_F(CommandsTest, SwipesBeyond30PixelsTurnByTheirLongerSide) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    pc().blinking = true; // the hazards of the sea pass
    struct Case {
        Vec2 d;
        int route;
    };
    // The length of the swipe must exceed 30, and x must be its longer side. {-25, -18} is about
    // 30.8 long and turns although neither side reaches 30; {21, 22} is about 30.4 long but leans
    // to y. Equal sides, as in {40, 40}, do not turn.
    const Case cases[] = {{{31, 0}, 2},    {{30, 0}, 1},  {{-31, 0}, 0}, {{-30, 0}, 1},
                          {{31, 30}, 2},   {{0, 40}, 1},  {{40, 40}, 1}, {{-40, 40}, 1},
                          {{-40, -40}, 1}, {{0, -40}, 1}, {{21, 22}, 1}, {{-25, -18}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d.x << ", " << c.d.y);
        Seconds(1);
        com().currentRoute = 1;
        Swipe(c.d);
        EXPECT_EQ(com().currentRoute, c.route);
    }
}

TEST_F(CommandsTest, OneTouchGivesOneTurn) {
    Boot();
    StartRun();
    HoldSpeed(pc().minSpeed);
    Press(kCentre);
    Move(kCentre + Vec2{40, 0});
    EXPECT_EQ(com().currentRoute, 2);
    // The drag flag is true while a swipe may still be taken; a turn uses it up, and lifting the
    // finger restores it.
    EXPECT_FALSE(com().drag);
    // After a second the timing gate is open again, so only the spent touch can be holding back
    // the moves that follow.
    Seconds(1);
    Move(kCentre + Vec2{-200, 0});
    Move(kCentre + Vec2{-300, 0});
    EXPECT_EQ(com().currentRoute, 2) << "the finger is still down";
    Release(kCentre + Vec2{-300, 0});
    EXPECT_TRUE(com().drag);
    Swipe({-40, 0});
    EXPECT_EQ(com().currentRoute, 1);
}

TEST_F(CommandsTest, ADownwardSwipeEndsTheMaskDiveWhileItsBarShows) {
    Boot();
    StartRun();
    GameObject* bar = engine.world().CreateObject("Mask Bar");
    pUps().maskBar = bar;
    // Three different numbers, so that ending the dive shows clearly: the position becomes -1 and
    // the target speed takes the 7 of maskRealSpeed.
    pUps().maskTargetPos = 3;
    pUps().maskTargetSpeed = 23;
    pUps().maskRealSpeed = 7;
    bar->SetActive(false);
    Swipe({0, -40});
    EXPECT_EQ(pUps().maskTargetPos, 3) << "no dive to end";
    bar->SetActive(true);
    Swipe({0, 40});
    EXPECT_EQ(pUps().maskTargetPos, 3) << "upward";
    Swipe({-40, -40});
    EXPECT_EQ(pUps().maskTargetPos, 3) << "diagonal";
    // Done in steps instead of with Swipe, because the release would set drag again before it
    // could be checked.
    Press(kCentre);
    Move(kCentre + Vec2{10, -40});
    EXPECT_FALSE(com().drag);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(pUps().maskTargetPos, -1);
    EXPECT_EQ(pUps().maskTargetSpeed, 7);
    Release(kCentre + Vec2{10, -40});
    EXPECT_EQ(com().currentRoute, 1);
}

TEST_F(CommandsTest, WithoutControlNothingChangesLanes) {
    // Developer mode is on so that the arrow key would work; what stops it here is leftRight.
    Boot(true);
    pc().speed = dd().startSpeed;
    StartRun();
    com().leftRight = false; // as on mud or after a crash
    Swipe({-60, 0});
    engine.input().QueueKeyDown(Key::Left);
    Frames(1);
    EXPECT_EQ(com().currentRoute, 1);
    EXPECT_TRUE(com().drag);
}

TEST_F(CommandsTest, TapsUnderThreeTenthsOfASecondApartUseABubble) {
    Boot();
    StartRun();
    struct Case {
        const char* why;
        float gap;
        Vec2 moved;
        bool live;
        int bubbles;
    };
    // Both limits are exclusive: the gap must be below 0.3 s and the movement below 10 pixels.
    const Case cases[] = {{"0.29 s apart", 0.29f, {}, true, 1},
                          {"0.3 s apart", 0.3f, {}, true, 0},
                          {"moved 9 px", 0.2f, {9, 0}, true, 1},
                          {"moved 10 px", 0.2f, {10, 0}, true, 0},
                          {"dead boat", 0.2f, {}, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Keeps the first tap from pairing with the last tap of the case before.
        Seconds(1);
        pc().live = c.live;
        pUps().bubble = false;
        dd().bubbleHave = 5;
        Tap(1.0f / 60);
        float first = com().lastClick;
        if (c.live) {
            EXPECT_EQ(first, engine.time().realtimeSinceStartup()) << "each tap's time is kept";
        }
        Tap(c.gap, c.moved);
        EXPECT_EQ(5 - dd().bubbleHave, c.bubbles);
        pc().live = true;
    }
}

TEST_F(CommandsTest, DeveloperKeysChangeLanes) {
    Boot(true);
    pc().speed = dd().startSpeed;
    StartRun();
    // From the middle lane: Left to 0, D back to 1, Right to 2, A back to 1.
    EXPECT_EQ(PressLaneKeys(), (std::vector<int>{0, 1, 2, 1}));
}

TEST_F(CommandsTest, KeysAreIgnoredOutsideDeveloperMode) {
    Boot();
    StartRun();
    EXPECT_EQ(PressLaneKeys(), (std::vector<int>{1, 1, 1, 1}));
}

} // namespace
