/*
 * Runs the boat's controller in the main scene and compares speed, height, score and flags with
 * values worked out by hand. A test boots the scene, usually starts a run, then writes the fields
 * that a pickup or a crash would write and lets frames or physics steps pass. Those writes come
 * after the start, and where a test takes over the speed it clears `accelerate`, so that the
 * ordinary climb does not compete. Time is simulated, so the tolerances cover the error of
 * stepping and not the speed of the machine.
 */
#include "BoatFixture.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "platform/object/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "ui/Panels.h"

#include <cmath>

using namespace platform;

namespace {

// The launch takes one second and raises the speed evenly to minSpeed; the slow climb of 0.025 per
// second starts after it.
TEST_F(BoatTest, LaunchEasesToMinSpeedThenClimbsAtAFortiethPerSecond) {
    Boot();
    ASSERT_EQ(pc().speed, 0) << "the run launches from a standstill";
    const float minSpeed = pc().minSpeed;
    pc().Go();
    pc().blinking = true; // the hazards of the sea pass
    Seconds(0.5f);
    // Half of the launch gives half of minSpeed, which is 5: a speed of 2.5.
    EXPECT_NEAR(pc().speed, 0.5f * 5, 1e-3f);
    EXPECT_TRUE(pc().jump);
    EXPECT_FALSE(pc().accelerate);
    Seconds(0.6f);
    EXPECT_FALSE(pc().jump);
    EXPECT_TRUE(pc().accelerate);
    // 1.1 seconds have passed, the first of them spent launching, so the climb has lasted 0.1
    // seconds and added 0.0025.
    EXPECT_NEAR(pc().speed, minSpeed + 0.1f * 0.025f, 1e-3f);
    Seconds(40);
    // 40.1 seconds of climbing add about 1. The mean speed over that time is therefore minSpeed +
    // 0.5, which the distance below uses: 2.5 for the launch and 40.1 * 5.5 = 220.55 after it,
    // about 223 in all.
    EXPECT_NEAR(pc().speed, minSpeed + 40.1f * 0.025f, 2e-3f);
    // The launch covers the ramp's area, then the boat cruises.
    EXPECT_NEAR(pc().playerTransform->position().y, 0.5f * minSpeed + 40.1f * (minSpeed + 0.5f), 0.1f);
}

TEST_F(BoatTest, GoPutsTheMenusAwayAndShowsTheRunBar) {
    Boot();
    game::Scripts& s = scripts();
    const Ref<GameObject> menus[] = {s.panels->tapToPlayPanel, pc().mainButtons,        s.bill->coinBill,
                                     s.bill->goldBill,         s.panels->settingsPanel, pc().overallBar};
    // Each menu is switched on first, whatever the scene had, so that finding it off afterwards is
    // the work of Go().
    for (const Ref<GameObject>& menu : menus) {
        ASSERT_TRUE(menu);
        menu->SetActive(true);
    }
    pc().multiplierText->color = pUps().c7; // as the last run's third rocket left it
    pc().Go();
    for (const Ref<GameObject>& menu : menus)
        EXPECT_FALSE(menu->activeSelf()) << menu->name();
    EXPECT_TRUE(pc().runBar->activeSelf());
    EXPECT_EQ(pc().multiplierText->color, pUps().c0) << "the multiplier starts in its normal colour";
    EXPECT_TRUE(scripts().aud->anim->IsInState(1, "Waves Play")) << "the wake is heard";
}

TEST_F(BoatTest, ASecondIntoTheRunTheCometAndRocketBarsShowTheStock) {
    Boot();
    dd().cometHave = 3;
    dd().rocketHave = 2;
    // Emptied so that a text left in the scene cannot pass for the one written in the run.
    pUps().cometHaveText->text = pUps().rocketHaveText->text = "";
    pc().Go();
    pc().blinking = true; // the hazards of the sea pass
    Seconds(1.1f);
    EXPECT_TRUE(pUps().cometBar->activeSelf());
    EXPECT_TRUE(pUps().rocketBar->activeSelf());
    EXPECT_EQ(pUps().cometHaveText->text, "3");
    EXPECT_EQ(pUps().rocketHaveText->text, "2");
}

TEST_F(BoatTest, TheClimbStopsAtMaxSpeed) {
    Boot();
    StartRun();
    // A second of climbing would add 0.025, which is 0.015 past the maximum, so the exact
    // comparison below shows that the speed is capped.
    pc().speed = pc().maxSpeed - 0.01f;
    Seconds(1);
    EXPECT_EQ(pc().speed, pc().maxSpeed);
}

// The growth in the table follows (missionMultiplier + rocket) * x2: (3 + 0) * 2 = 6, (3 + 3) * 2
// = 12 and (1 + 7) * 2 = 16.
TEST_F(BoatTest, ScoreGrowsByTheMultiplierOnEveryFourthPhysicsStep) {
    Boot();
    // Must be set before Go(), which copies it; the cases below write the controller's own copy.
    dd().missionMultiplier = 3;
    pc().Go();
    EXPECT_EQ(pc().missionMultiplier, 3) << "copied from the game state at the start";
    struct Case {
        int missionMultiplier, x2, rocket, growth;
        const char* label;
    };
    const Case cases[] = {{3, 1, 0, 3, "x3"}, {3, 2, 0, 6, "x6"}, {3, 2, 3, 12, "x12"}, {1, 2, 7, 16, "x16"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pc().missionMultiplier = c.missionMultiplier;
        pc().x2 = c.x2;
        pc().rocket = c.rocket;
        // Puts the step counter at the end of its cycle, so the very next physics step scores, and
        // then the fifth and the ninth of the twelve.
        pc().t = 3;
        // Events are counted from here, because earlier cases have raised them too. Both are
        // raised once per scoring step, three times in twelve steps.
        int twos = Events(2), nineties = Events(92);
        std::vector<int> growth;
        for (int step = 0; step < 12; ++step) {
            int before = pc().score;
            Steps(1);
            growth.push_back(pc().score - before);
        }
        EXPECT_EQ(growth, (std::vector<int>{c.growth, 0, 0, 0, c.growth, 0, 0, 0, c.growth, 0, 0, 0}));
        EXPECT_EQ(pc().multiplier, c.growth);
        EXPECT_EQ(pc().multiplierText->text, c.label);
        EXPECT_EQ(Events(2) - twos, 3);
        EXPECT_EQ(Events(92) - nineties, 3);
    }
}

TEST_F(BoatTest, ScoreLabelHasAtLeastSixDigits) {
    Boot();
    pc().Go();
    pc().missionMultiplier = 1;
    const std::pair<int, const char*> cases[] = {
        {1, "000001"}, {42, "000042"}, {999999, "999999"}, {1234567, "1234567"}};
    for (const auto& [score, text] : cases) {
        // One below the wanted score: with a multiplier of 1 and the counter at 3, a single step
        // adds the missing point and rewrites the label. Shorter numbers are padded to six digits,
        // and a seventh digit is kept.
        pc().score = score - 1;
        pc().t = 3;
        Steps(1);
        EXPECT_EQ(pc().currentScoreText->text, text);
    }
}

TEST_F(BoatTest, NothingScoresBeforeTheRunNorWhileTimeStands) {
    Boot();
    Steps(20);
    EXPECT_EQ(pc().score, 0);
    pc().Go();
    Seconds(0.5f);
    int score = pc().score;
    float y = pc().playerTransform->position().y;
    float speed = pc().speed;
    // The second that follows is a second of frames, not of game time, so score, position and
    // speed must stay exactly the same.
    engine.time().SetTimeScale(0);
    Seconds(1);
    EXPECT_EQ(pc().score, score);
    EXPECT_EQ(pc().playerTransform->position().y, y);
    EXPECT_EQ(pc().speed, speed);
}

// Two tiles of 30.72 cover the sea. One that falls behind moves up by both lengths, 61.44, and
// lands right after the other.
TEST_F(BoatTest, SeaTilesLeapfrogOnceTheBoatIs24_72PastThem) {
    Boot();
    pc().Go();
    pc().blinking = true; // the hazards of the sea pass
    Frames(1);
    Transform& a = *pc().sea[0];
    Transform& b = *pc().sea[1];
    ASSERT_EQ(a.position().y, 0);
    ASSERT_FLOAT_EQ(b.position().y, 30.72f);
    // 6 units per second are 0.1 per frame, which lets single frames step over the limit of 24.72.
    pc().speed = 6;
    pc().playerTransform->SetPosition({0, 24.6f, 0});
    Frames(1); // to 24.70
    EXPECT_EQ(a.position().y, 0);
    Frames(1); // past 24.72
    EXPECT_FLOAT_EQ(a.position().y, 61.44f);
    EXPECT_FLOAT_EQ(b.position().y, 30.72f);
    // Tile b lies at 30.72, so its limit is 55.44; the first frame brings the boat to about 55.45.
    // Tile a is at 61.44, still ahead, and must not move.
    pc().playerTransform->SetPosition({0, 55.35f, 0});
    Frames(2);
    EXPECT_FLOAT_EQ(b.position().y, 92.16f);
    EXPECT_FLOAT_EQ(a.position().y, 61.44f) << "each tile jumps once per pass";
}

TEST_F(BoatTest, DeveloperModeKeepsTheStartSpeedThroughMasksAndComets) {
    Boot(true);
    pc().speed = dd().startSpeed;
    pc().Go();
    Seconds(3);
    EXPECT_EQ(pc().speed, 5);
    // Sets up a dive and then a comet, each with a target height and speed that would show at once
    // if developer mode let them act.
    pUps().maskTargetPos = 3;
    pUps().maskTargetSpeed = 23;
    pc().mask = true;
    pc().accelerate = false;
    Seconds(1);
    pc().mask = false;
    pc().comet = true;
    pUps().cometTargetPos = 4;
    pUps().cometTargetSpeed = 20;
    Seconds(1);
    EXPECT_EQ(pc().speed, 5);
    EXPECT_EQ(pc().diveTransform->localPosition().y, 0);
    // Five seconds at speed 5 make 25 units; 24.5 leaves a little room, but not enough for a
    // launch from standstill.
    EXPECT_GT(pc().playerTransform->position().y, 5 * 4.9f) << "the boat still sails";
}

TEST_F(BoatTest, MaskDiveRisesAndSpeedsUpCriticallyDampedThenComesBack) {
    Boot();
    StartRun();
    const float pickupSpeed = pc().speed;
    // What the mask pickup sets up.
    pUps().maskRealSpeed = pickupSpeed;
    pUps().maskTargetSpeed = 23;
    pUps().maskTargetPos = 3;
    pc().mask = true;
    // The ordinary climb is off, so the mask's damping alone changes the speed.
    pc().accelerate = false;
    Seconds(2);
    // Critically damped from rest with smoothing time 2: x(t) = target + (x0 - target)(1 + t)e^-t.
    float left = 3 * std::exp(-2.0f);
    // At t = 2 the share still to go is 3e^-2, about 0.41, so the height is about 1.78 of 3. The
    // speed has the same share of its own gap left.
    EXPECT_NEAR(pc().diveTransform->localPosition().y, 3 - 3 * left, 0.05f);
    EXPECT_NEAR(pc().speed, 23 - (23 - pickupSpeed) * left, 0.3f);
    Seconds(14);
    EXPECT_NEAR(pc().diveTransform->localPosition().y, 3, 0.01f);
    EXPECT_NEAR(pc().speed, 23, 0.05f);
    EXPECT_TRUE(pc().mask);

    pUps().EndMask();
    // The target lies below 0, so the boat crosses 0 on its way down; a target of 0 would be
    // approached ever more slowly. The dive ends after that crossing, as the last check shows.
    EXPECT_EQ(pUps().maskTargetPos, -1);
    EXPECT_EQ(pUps().maskTargetSpeed, pickupSpeed);
    // Limited to 20 seconds, so a dive that does not end fails the checks below instead of hanging
    // the test.
    for (int i = 0; i < 60 * 20 && pc().mask; ++i)
        Frames(1);
    EXPECT_FALSE(pc().mask);
    EXPECT_TRUE(pc().accelerate);
    EXPECT_EQ(pc().stabilizedSpeed, pickupSpeed);
    EXPECT_LT(pc().diveTransform->localPosition().y, 0);
}

TEST_F(BoatTest, CometClimbsToItsTopThenLandsAtItsRealSpeedBlinking) {
    Boot();
    pc().Go();
    Seconds(0.5f);
    // What using a first comet sets up.
    pc().jump = false;
    pc().accelerate = false;
    pc().comet = true;
    pUps().cometTargetPos = 4;
    pUps().cometTargetSpeed = 20;
    pUps().cometRealSpeed = 7;
    float topHeight = 0;
    // Stops on the frame that turns the comet downwards, when the target drops from 4 to -1;
    // topHeight is then the height of the turn.
    for (int i = 0; i < 60 * 20 && pUps().cometTargetPos > 0; ++i) {
        Frames(1);
        topHeight = pc().diveTransform->localPosition().y;
    }
    EXPECT_GT(topHeight, 3) << "the top is one unit below the target height";
    EXPECT_EQ(pUps().cometTargetPos, -1);
    EXPECT_EQ(pUps().cometTargetSpeed, 7);
    EXPECT_TRUE(pc().comet);
    for (int i = 0; i < 60 * 20 && pc().comet; ++i)
        Frames(1);
    EXPECT_FALSE(pc().comet);
    EXPECT_TRUE(pc().blinking);
    EXPECT_TRUE(pc().accelerate);
    EXPECT_EQ(pc().stabilizedSpeed, 7);
}

TEST_F(BoatTest, IslandSkidStopsTheRootInTwoThirdsOfASecond) {
    Boot();
    StartRun();
    // What an island crash sets up at speed 6.
    pc().forward = false;
    pc().accelerate = false;
    pc().island = true;
    pc().slowingSpeed = 6;
    // A braking of 9 per second takes the speed from 6 to 0 in 6 / 9 = 0.67 seconds: 0.6 is left
    // after 0.6 seconds, and nothing after 0.7.
    pc().slowingStep = 1.5f * 6;
    float y0 = pc().playerTransform->position().y;
    Seconds(0.6f);
    EXPECT_GT(pc().slowingSpeed, 0);
    Seconds(0.1f);
    EXPECT_EQ(pc().slowingSpeed, 0);
    float skid = pc().playerTransform->position().y - y0;
    // 36 / 18 gives a skid of 2 units.
    EXPECT_NEAR(skid, 6 * 6 / (2 * 9.0f), 0.1f); // v^2 / 2a
    Seconds(1);
    EXPECT_EQ(pc().playerTransform->position().y - y0, skid);
}

TEST_F(BoatTest, WhirlpoolSpinsTheBoatIntoItsCentreAndShrinksIt) {
    Boot();
    StartRun();
    // What a whirlpool crash sets up: the animator is off so the spin owns the boat.
    boatAnim().SetEnabled(false);
    pc().forward = false;
    pc().accelerate = false;
    pc().whirlpool = true;
    Vec3 start = boat().position();
    // The centre is about 1.04 units away. The boat nears it by 0.6 per second, so it arrives
    // after about 1.7 seconds, well within the three seconds simulated.
    pc().whirlpoolPos = {start.x + 0.3f, start.y + 1.0f};
    float radius0 = std::hypot(0.3f, 1.0f);
    Seconds(1);
    Vec3 p = boat().position();
    EXPECT_NEAR(std::hypot(p.x - pc().whirlpoolPos.x, p.y - pc().whirlpoolPos.y), radius0 - 0.6f, 0.02f);
    // The scale shrinks by 0.5 per second along the diagonal, 0.354 on each axis, so it reaches
    // zero after about 2.8 seconds, later than the boat reaches the centre.
    EXPECT_NEAR(boat().localScale().x, 1 - 0.5f / std::sqrt(2.0f), 0.01f);
    // remainder() brings the angle into -180 to 180, so full turns do not matter.
    EXPECT_NEAR(std::remainder(boat().rotation(), 360.0f), -150, 1) << "-300 about itself, +150 around";
    Seconds(2);
    p = boat().position();
    EXPECT_NEAR(p.x, pc().whirlpoolPos.x, 1e-3f);
    EXPECT_NEAR(p.y, pc().whirlpoolPos.y, 1e-3f);
    EXPECT_EQ(boat().localScale().x, 0);
    EXPECT_EQ(boat().localScale().y, 0);
}

TEST_F(BoatTest, SlippingLeavesTrailMarksOnTheMudAndEndsWithControlBack) {
    Boot();
    StartRun();
    // A bare object is enough, since the marks need just a transform to hang from.
    GameObject* mud = engine.world().CreateObject("Mud");
    mud->transform().SetPosition({0, pc().playerTransform->position().y + 1, 0});
    // What touching mud sets up, at the slowest speed.
    pc().mud = true;
    pc().mudTransform = &mud->transform();
    com().leftRight = false;
    boatAnim().SetFloat("Slipping", 0.5f);
    boatAnim().Play("Slipping", 1, 0);
    // The two checks stand 0.1 seconds on either side of the two seconds that slipping lasts at
    // this setting.
    Seconds(1.9f);
    EXPECT_TRUE(pc().mud);
    EXPECT_FALSE(com().leftRight);
    Seconds(0.2f);
    EXPECT_FALSE(pc().mud);
    EXPECT_TRUE(com().leftRight);
    EXPECT_EQ(Events(5), 1);
    // The marks are children of the mud and not of the boat, so they stay where they were left.
    EXPECT_EQ(mud->transform().childCount(), 10);
    for (int i = 0; i < mud->transform().childCount(); ++i)
        EXPECT_LE(std::fabs(mud->transform().GetChild(i)->rotation()), 180);
}

TEST_F(BoatTest, TrailMarkAtTheTrailPointOnlyWhileAlive) {
    Boot();
    StartRun();
    GameObject* mud = engine.world().CreateObject("Mud");
    pc().mudTransform = &mud->transform();
    pc().LeaveTrail();
    ASSERT_EQ(mud->transform().childCount(), 1);
    Vec3 mark = mud->transform().GetChild(0)->position();
    // No frame runs between the call and this reading, so the trail point is still where the mark
    // was made.
    Vec3 at = pc().trailPos->position();
    EXPECT_NEAR(mark.x, at.x, 1e-4f);
    EXPECT_NEAR(mark.y, at.y, 1e-4f);
    pc().live = false;
    pc().LeaveTrail();
    // Set after the boat has died, to show that EndSlipping() then leaves the flag alone.
    pc().mud = true;
    pc().EndSlipping();
    EXPECT_EQ(mud->transform().childCount(), 1);
    EXPECT_TRUE(pc().mud) << "a dead boat keeps slipping";
}

TEST_F(BoatTest, BlinkingAnimationEndsTheBlinking) {
    Boot();
    StartRun();
    pc().blinking = true;
    // The flag is set by hand and the animation started separately; the flag must last as long as
    // the animation, about two seconds.
    boatAnim().Play("Blinking", 1, 0);
    Seconds(1.9f);
    EXPECT_TRUE(pc().blinking);
    Seconds(0.2f);
    EXPECT_FALSE(pc().blinking);
}

TEST_F(BoatTest, EquipmentShowsTheSelectedBoatsShapesWakeAndShield) {
    Boot();
    for (int boatIndex : {0, 2, 5}) {
        SCOPED_TRACE(boatIndex);
        // A fresh scene for each boat, so shapes switched on by the previous Go() cannot affect
        // the result. The selection follows the load and comes before Go(), which applies it.
        engine.scenes().LoadScene("Marlune");
        Frames(2);
        dd().selectedPlayer = boatIndex;
        pc().Go();
        for (int i = 0; i < 6; ++i) {
            // The children are in the order of the boat numbers, and exactly one of the six may be
            // active.
            EXPECT_EQ(pc().colliders->transform().GetChild(i)->gameObject().activeSelf(), i == boatIndex);
            EXPECT_EQ(pc().waves->transform().GetChild(i)->gameObject().activeSelf(), i == boatIndex);
        }
        EXPECT_TRUE(pc().waves->GetComponent<Animator>()->enabled());
        EXPECT_EQ(pUps().balloon.Get(), &pc().balloons->transform().GetChild(boatIndex)->gameObject());
    }
}

TEST_F(BoatTest, ControlComesWhenTheBoatMeetsTheControlTrigger) {
    Boot();
    Seconds(3);
    EXPECT_FALSE(com().leftRight) << "the start screen gives no control";
    pc().Go();
    float seconds = 0;
    // The limit of five seconds ends the wait if the boat does not meet the trigger; the check
    // after the loop then fails.
    while (!com().leftRight && seconds < 5) {
        Frames(1);
        seconds += 1.0f / 60;
    }
    EXPECT_TRUE(com().leftRight);
    EXPECT_GT(seconds, 1.0f) << "after the launch";
    EXPECT_LT(seconds, 1.5f);
}

} // namespace
