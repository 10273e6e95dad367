// Steering by taps: a tap on a half of the sea asks for a lane change that way, through the same
// request as a swipe; the second tap of a double tap raises the shield instead.
#include "BoatFixture.h"

#include "core/DontDestroy.h"
#include "platform/input/Input.h"
#include "run/LaneChange.h"
#include "ui/Settings.h"

#include <string>
#include <vector>

using platform::Vec2;

namespace {

constexpr Vec2 kRight{400, 300}, kLeft{100, 300}, kMiddle{270, 300};

class TapSteeringTest : public BoatTest {
protected:
    // A finger down and up at `at` within one frame, then `after` seconds.
    void TapAt(Vec2 at, float after = 0.5f, Vec2 moved = {}) {
        // Both events are queued before the frame, so one frame gets the whole tap; `moved` shifts
        // only the point of release.
        engine.input().QueuePointer(platform::PointerAction::Down, at);
        engine.input().QueuePointer(platform::PointerAction::Up, at + moved);
        Frames(1);
        // The default half second keeps successive taps from pairing into a double tap; the double
        // tap test passes 0.1 s to get a pair.
        Seconds(after);
    }
};

TEST_F(TapSteeringTest, TapsOnEitherHalfMoveTheBoatOneLaneThatWayOnlyWhileTheSettingIsOn) {
    struct Case {
        const char* what;
        bool on;
        std::vector<Vec2> taps;
        std::vector<int> lanes; // after each tap
    };
    const Case cases[] = {
        {"on: right, left, left, left at the wall, right",
         true,
         {kRight, kLeft, kLeft, kLeft, kRight},
         {2, 1, 0, 0, 1}},
        {"off: no tap steers", false, {kRight, kRight, kLeft}, {1, 1, 1}},
        {"on: exactly on the middle line", true, {kMiddle}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Boot fills dir, so only the first case boots; later ones load the scene again in the
        // same engine.
        if (dir.empty())
            Boot();
        else
            Reload();
        scripts().set->tapSteering = c.on;
        StartRun();
        pc().blinking = true; // no hazard ends the run meanwhile
        // Lanes run from 0 on the left to 2 on the right, starting in 1: the first case goes to 2,
        // 1, 0, stays at 0 for the third left tap, then returns to 1.
        for (size_t i = 0; i < c.taps.size(); ++i) {
            TapAt(c.taps[i]);
            EXPECT_EQ(com().currentRoute, c.lanes[i]) << "after tap " << i + 1;
        }
    }
}

TEST_F(TapSteeringTest, ATapThatMovesOrComesBeforeLaneChangesAreAllowedSteersNowhere) {
    Boot();
    scripts().set->tapSteering = true;
    pc().Go();
    Frames(2);
    ASSERT_FALSE(com().leftRight);
    TapAt(kRight, 0.1f);
    EXPECT_EQ(com().currentRoute, 1) << "before the run takes lane changes";
    // Waits up to 600 frames, ten seconds, for lane changes to open. The early tap is not kept for
    // later: the next check still finds lane 1.
    for (int i = 0; i < 600 && !com().leftRight; ++i)
        Frames(1);
    pc().blinking = true;
    // Down at x 400 and up at 412 are both in the right half, so only the movement can reject this
    // tap.
    TapAt(kRight, 0.5f, {12, 0});
    EXPECT_EQ(com().currentRoute, 1) << "a touch that moved 12 pixels is no tap";
    TapAt(kRight, 0.5f, {6, 0});
    EXPECT_EQ(com().currentRoute, 2) << "one that moved 6 pixels is";
}

TEST_F(TapSteeringTest, TheSecondTapOfADoubleTapRaisesTheShieldAndSwipesStillSteer) {
    Boot();
    scripts().set->tapSteering = true;
    StartRun();
    dd().bubbleHave = 2;
    TapAt(kRight, 0.1f);
    TapAt(kRight, 0.5f);
    EXPECT_EQ(com().currentRoute, 2) << "only the first tap steers";
    EXPECT_TRUE(pUps().bubble);
    EXPECT_EQ(dd().bubbleHave, 1);
    Press(kCentre);
    Move(kCentre + Vec2{-120, 0});
    Release(kCentre + Vec2{-120, 0});
    Seconds(0.5f);
    EXPECT_EQ(com().currentRoute, 1) << "a swipe";
}

// With a width of 540 the middle is 270: half a pixel to either side picks a half, and exactly 270
// picks none.
TEST(ReadTapTest, TheHalfOfTheScreenATapFallsOn) {
    using game::Swipe;
    EXPECT_EQ(game::ReadTap({0, 10}, 540), Swipe::Left);
    EXPECT_EQ(game::ReadTap({269.5f, 900}, 540), Swipe::Left);
    EXPECT_EQ(game::ReadTap({270, 10}, 540), Swipe::None);
    EXPECT_EQ(game::ReadTap({270.5f, 10}, 540), Swipe::Right);
    EXPECT_EQ(game::ReadTap({539, 10}, 540), Swipe::Right);
}

} // namespace
