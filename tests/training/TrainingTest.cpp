// The training scene as the first launch meets it: the boat's motion, its contacts, sinking and
// restarting, the end of the course, and the input area's swipes.
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/system/DataDirectory.h"
#include "platform/system/Result.h"
#include "run/Animals.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"
#include "training/TrainingCommands.h"
#include "training/TrainingController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

using namespace platform;
using game::TrainingCommands;
using game::TrainingController;

namespace {

constexpr Vec2 kCentre{270, 480};

// Starts each test in a freshly loaded training scene with a data directory of its own, already a
// quarter of a second into the course.
class Training : public ::testing::Test {
protected:
    void SetUp() override {
        dir = ScratchDirectory("training");
        // Set before the scene loads, so that whatever the scene reads or writes from its first
        // moment goes to the scratch directory.
        engine.dataDirectory() = DataDirectory::Open(dir.string()).value;
        ASSERT_TRUE(engine.scenes().LoadSceneNow("Training").Ok());
        // A quarter of a second in, the boat's idle pose is far enough along for a first turn.
        Seconds(0.25f);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    // Rounds to whole frames of a sixtieth: 0.25 s is 15 frames and 1.7 s is 102. The half added
    // keeps a product that lands just under a whole number from losing a frame.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }

    // Searched for at each call, because a reload replaces the controller. A reference kept across
    // the reload would dangle, and so would whatever was reached through it.
    TrainingController& tc() { return *engine.world().FindObjectOfType<TrainingController>(); }
    TrainingCommands& tCom() { return *tc().tCom; }
    Animator& boatAnim() { return *tc().anim; }
    float BoatY() { return tc().playerTransform->position().y; }
    // The cast is to a reference, so an engine running another audio backend throws std::bad_cast
    // here instead of giving a null.
    RecordingAudioBackend& sounds() { return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()); }

    // A thing tagged `tag` with a small trigger shape on the boat; one frame delivers the contact.
    Ref<GameObject> Touch(const std::string& tag) {
        GameObject* thing = engine.world().CreateObject(tag);
        thing->SetTag(tag);
        thing->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        thing->transform().SetPosition(tc().transform().position());
        // Taken before the frame runs, since the contact may destroy the thing. The Ref then tests
        // false, where the raw pointer would be left dangling.
        Ref<GameObject> kept = thing;
        Frames(1);
        return kept;
    }
    // One touch: down, a drag by `d` in one move, up.
    void Swipe(Vec2 d) {
        Pointer(PointerAction::Down, kCentre);
        Pointer(PointerAction::Move, kCentre + d);
        Pointer(PointerAction::Up, kCentre + d);
    }
    // Each event gets a frame of its own, so a Swipe costs three frames and turns, if at all, on
    // the second. The timings in the turn tests include these frames.
    void Pointer(PointerAction action, Vec2 at) {
        engine.input().QueuePointer(action, at);
        Frames(1);
    }

    std::filesystem::path dir;
    TestEngine engine;
};

TEST_F(Training, TheBoatSailsAtOneSpeedOverLeapfroggingSeaTiles) {
    const float speed = tc().speed;
    ASSERT_GT(speed, 0);
    float y0 = BoatY();
    Seconds(5);
    EXPECT_NEAR(BoatY() - y0, 5 * speed, 1e-3f);
    EXPECT_EQ(tc().speed, speed) << "no acceleration in training";
    // Past 24.72 units beyond a tile's centre, the tile moves 61.44 up, ahead of the other.
    ASSERT_GT(BoatY(), 24.72f);
    // Still short of 55.44, where the second tile would move too. So one move has happened: the
    // first tile went from 0 to 61.44 and the second still lies at 30.72.
    ASSERT_LT(BoatY(), 30.72f + 24.72f);
    EXPECT_NEAR(tc().sea[0]->position().y, 61.44f, 1e-4f);
    EXPECT_NEAR(tc().sea[1]->position().y, 30.72f, 1e-4f);
}

// A newcomer who never touches the screen reads each hint for a while before the next replaces
// it, and has at least 3 s after the rock warning before the first rock sinks the boat.
TEST_F(Training, ANewcomerWhoDoesNothingReadsBothHintsBeforeTheFirstRock) {
    // The clock starts at 0.25 because SetUp has already run that long. A time of -1 means not
    // seen yet, which the asserts after the loop turn into a failure if 20 s pass without the
    // event.
    float t = 0.25f, hint1 = -1, hint2 = -1, sunk = -1;
    while (t < 20 && sunk < 0) {
        Frames(1);
        t += 1.0f / 60;
        if (hint1 < 0 && tc().hintsAnim->IsInState(0, "Hint 1"))
            hint1 = t;
        if (hint2 < 0 && tc().hintsAnim->IsInState(0, "Hint 2"))
            hint2 = t;
        // A boat that no longer goes forward counts as sunk, which also ends the loop.
        if (!tc().forward)
            sunk = t;
    }
    ASSERT_GE(hint1, 0);
    ASSERT_GE(hint2, 0);
    ASSERT_GE(sunk, 0) << "the course's first rock sinks a boat that never turns";
    EXPECT_GE(hint2 - hint1, 3) << "the first hint is read before the rock warning replaces it";
    EXPECT_GE(sunk - hint2, 3) << "time to act on the rock warning";
}

TEST_F(Training, HintMarkersShowTheirHintAndOtherThingsDoNothing) {
    // Hint 2 goes first, so that finding Hint 1 afterwards shows the marker changed the state.
    Touch("Hint2");
    EXPECT_TRUE(tc().hintsAnim->IsInState(0, "Hint 2"));
    Touch("Hint1");
    EXPECT_TRUE(tc().hintsAnim->IsInState(0, "Hint 1"));
    for (const char* tag : {"Coin", "Enemy", "Barrel", "Wall"}) {
        SCOPED_TRACE(tag);
        tCom().refused = false;
        Ref<GameObject> thing = Touch(tag);
        EXPECT_TRUE(tc().forward);
        EXPECT_TRUE(thing) << "nothing is collected in training";
        EXPECT_FALSE(tc().splash->activeSelf());
        // Nothing collects these things, so each is removed by hand before the next tag is tried;
        // otherwise it would stay in the world beside it.
        engine.world().Destroy(thing.Get());
    }
}

TEST_F(Training, ARockSinksTheBoatAndTheCourseStartsAgainAfterOneAndThreeQuarterSeconds) {
    Seconds(1);
    Touch("Rock");
    TrainingController& sunk = tc();
    const platform::ObjectId sunkId = sunk.Id(); // a reload may reuse its memory, never its handle
    EXPECT_FALSE(sunk.forward);
    EXPECT_FALSE(tCom().leftRight);
    EXPECT_FALSE(sunk.waves->activeSelf());
    EXPECT_NE(engine.world().Find("Water Explosion"), nullptr);
    EXPECT_EQ(sounds().Count("Audio", "WaterExplosion"), 1);
    EXPECT_TRUE(boatAnim().IsInState(0, "Sank"));
    EXPECT_TRUE(sunk.camAnim->IsInState(0, "Back"));
    EXPECT_TRUE(sunk.audioAnim->IsInState(0, "Waves Stop"));
    float y = BoatY();
    Touch("Rock");
    EXPECT_EQ(sounds().Count("Audio", "WaterExplosion"), 1) << "a sunk boat meets nothing more";

    // Counted from the frame of the first contact, the second Touch is frame 1 and this wait ends
    // at frame 103, about 1.72 s. The six frames further down end at 109, about 1.82 s, so the
    // reload at 1.75 s must fall between the two checks.
    Seconds(1.7f);
    EXPECT_EQ(tc().Id(), sunkId);
    EXPECT_EQ(BoatY(), y) << "the sunk boat stays put";
    Seconds(0.1f);
    ASSERT_NE(tc().Id(), sunkId) << "the scene reloaded";
    EXPECT_EQ(engine.scenes().activeSceneName(), "Training");
    EXPECT_TRUE(tc().forward);
    EXPECT_LT(BoatY(), 1) << "from the beginning";
    EXPECT_EQ(tCom().currentRoute, 1);
}

TEST_F(Training, AReleaseTriggerSendsItsAnimalAcross) {
    std::string error;
    auto trigger = engine.resources().Load<Template>("Segments/Things/AnimalGo", error);
    auto dolphin = engine.resources().Load<Template>("Segments/Things/Dolphin", error);
    ASSERT_TRUE(trigger && dolphin) << error;
    Vec3 at = tc().transform().position();
    GameObject* go = Instantiate(trigger, nullptr, &at);
    // The animal is made as a child of the trigger, at the boat's position, so one contact with
    // the trigger has to release it.
    Ref<game::Animals> animal = Instantiate(dolphin, &go->transform())->GetComponent<game::Animals>();
    Ref<GameObject> kept = go;
    Frames(1);
    EXPECT_FALSE(kept) << "the trigger is used up";
    ASSERT_TRUE(animal);
    // The animal must have been detached from the trigger before the trigger went, or it would
    // have been destroyed along with its parent.
    EXPECT_EQ(animal->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(animal->speed, animal->speedMultiplier * tc().speed);
    EXPECT_TRUE(animal->sr->enabled());
    EXPECT_TRUE(tc().forward);
}

TEST_F(Training, TheEndMarkerStopsTheInputAndTheFadeLeadsToLoading) {
    Touch("EndTraining");
    EXPECT_TRUE(tc().audioAnim->IsInState(0, "Waves Stop"));
    EXPECT_TRUE(tc().audioAnim->IsInState(1, "Music Stop"));
    EXPECT_TRUE(boatAnim().IsInState(0, "Forward"));
    EXPECT_TRUE(tc().fader->activeSelf());
    EXPECT_FALSE(tCom().leftRight);
    float y = BoatY();
    Swipe({-120, 0});
    EXPECT_EQ(tCom().currentRoute, 1) << "no input after the end marker";
    // The swipe took 3 frames and this wait takes 78, so the scene is still the training 1.35 s
    // after the marker. Twelve frames more make 1.55 s, by which time the loading scene must be
    // active.
    Seconds(1.3f);
    EXPECT_GT(BoatY(), y) << "the boat sails on";
    EXPECT_EQ(engine.scenes().activeSceneName(), "Training");
    Seconds(0.2f);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Loading");
    EXPECT_FALSE(std::filesystem::exists(dir / "ML.dat")) << "the training saves nothing";
}

// A drag and its expected outcome. Lanes run from 0 on the left to 2 on the right and the boat
// starts in 1, so an expected route of 1 means that the drag did not turn it.
struct DragCase {
    Vec2 d;
    int route; // the lane afterwards, from the middle
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DragCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) {
    *os << "drag (" << c.d.x << ", " << c.d.y << ")";
}

class Drag : public Training, public ::testing::WithParamInterface<DragCase> {};

TEST_P(Drag, TurnsOnlyWhenLongerThan30PixelsAndMoreSidewaysThanUpOrDown) {
    Swipe(GetParam().d);
    EXPECT_EQ(tCom().currentRoute, GetParam().route);
}

// The cases sit on both sides of each limit. A drag of exactly 30 is too short and 31 turns. (40,
// -39) turns because 40 exceeds 39, while (30, 30) is about 42 long but a tie, so it does not.
// (21, -22) is about 30.4 long, enough by length, yet goes further down than sideways.
INSTANTIATE_TEST_SUITE_P(Cases, Drag,
                         ::testing::Values(DragCase{{-30, 0}, 1}, DragCase{{30, 0}, 1}, DragCase{{-31, 0}, 0},
                                           DragCase{{31, 0}, 2}, DragCase{{-40, 30}, 0},
                                           DragCase{{40, -39}, 2}, DragCase{{30, 30}, 1},
                                           DragCase{{10, 60}, 1}, DragCase{{0, -120}, 1},
                                           DragCase{{21, -22}, 1}));

TEST_F(Training, OneTouchGivesOneLaneChangeHoweverFarItGoes) {
    Pointer(PointerAction::Down, kCentre);
    Pointer(PointerAction::Move, kCentre + Vec2{-40, 0});
    EXPECT_EQ(tCom().currentRoute, 0);
    // The flag is spent by the turn and comes back with the release, which is what limits a touch
    // to one lane change.
    EXPECT_FALSE(tCom().drag);
    // Long enough for another turn to be accepted, so the moves that follow are ignored because
    // the touch is spent and not because they come too early.
    Seconds(1);
    Pointer(PointerAction::Move, kCentre + Vec2{200, 0});
    Pointer(PointerAction::Move, kCentre + Vec2{-200, 0});
    EXPECT_EQ(tCom().currentRoute, 0);
    Pointer(PointerAction::Up, kCentre);
    EXPECT_TRUE(tCom().drag);
    Swipe({40, 0});
    EXPECT_EQ(tCom().currentRoute, 1);
}

TEST_F(Training, ALaneChangePlaysTheTrainingsOwnSoundAndAWallTurnNone) {
    Swipe({-40, 0});
    const RecordedVoice* turn = sounds().Last("Audio", "TrainingTurn");
    ASSERT_NE(turn, nullptr);
    EXPECT_TRUE(turn->oneShot);
    EXPECT_FLOAT_EQ(turn->volume, 0.35f);
    EXPECT_TRUE(boatAnim().IsInState(0, "Turn Left 2"));
    // The playback rate of the turn grows with the speed position: 1.5 at position 0, 1.75 at
    // position 1.
    const float k = 1.5f + 0.25f * tc().SpeedPosition();
    EXPECT_FLOAT_EQ(boatAnim().GetFloat("Turn"), k);
    // Lets the first turn get far enough, since a swipe too soon after it would be dropped before
    // it ever reached the wall.
    Seconds(0.5f);
    Swipe({-40, 0});
    EXPECT_TRUE(boatAnim().IsInState(0, "Turn Left 3"));
    // Already in lane 0, the boat played its wall turn instead, so the count still holds just the
    // first lane change.
    EXPECT_EQ(sounds().Count("Audio", "TrainingTurn"), 1);
}

TEST_F(Training, ATurnTooEarlyInThePreviousOneIsDropped) {
    Swipe({40, 0});
    // This drag arrives three frames, 0.05 s, after the turn to the right began, and is dropped.
    Swipe({-40, 0});
    EXPECT_EQ(tCom().currentRoute, 2);
    Seconds(0.3f);
    Swipe({-40, 0});
    // One lane back from 2. Had the early drag been stored and played later, the boat would have
    // ended further left.
    EXPECT_EQ(tCom().currentRoute, 1);
}

TEST_F(Training, KeysAndTapsDoNothing) {
    for (Key key : {Key::Left, Key::Right, Key::A, Key::D}) {
        engine.input().QueueKeyDown(key);
        Frames(1);
    }
    // Two touches without movement, one straight after the other, stand for a double tap.
    Swipe({0, 0});
    Swipe({0, 0});
    EXPECT_EQ(tCom().currentRoute, 1);
    EXPECT_TRUE(tc().forward);
}

TEST_F(Training, AWallBumpSplashesAndBouncesBackAndASecondOneWhileItShowsSinks) {
    Swipe({-40, 0});
    Seconds(0.5f);
    Swipe({-40, 0}); // into the wall
    // Time for the wall turn begun by the swipe to reach the bump, which raises the splash and
    // reverses the animation.
    Frames(3);
    ASSERT_TRUE(tc().splash->activeSelf());
    EXPECT_TRUE(tCom().kickLeft);
    EXPECT_FALSE(tCom().refused);
    EXPECT_EQ(sounds().Count("Audio", "Splash"), 1);
    EXPECT_FLOAT_EQ(sounds().Last("Audio", "Splash")->volume, 0.7f);
    EXPECT_LT(boatAnim().GetFloat("Turn"), 0) << "the turn plays back at half speed";
    // Half the normal rate with its sign turned: at speed position 0 that is -0.75 in place of
    // 1.5.
    EXPECT_FLOAT_EQ(boatAnim().GetFloat("Turn"), -0.5f * (1.5f + 0.25f * tc().SpeedPosition()));
    EXPECT_EQ(tCom().currentRoute, 0);

    // Back to the wall at once: right (allowed while bouncing back), left, left.
    Swipe({40, 0});
    EXPECT_FALSE(tCom().kickLeft);
    EXPECT_EQ(tCom().currentRoute, 1);
    // With the frames of the swipes themselves, each left turn starts 15 frames, 0.25 s, after the
    // turn before it. That is late enough to be accepted, and the second bump still comes within
    // about 0.7 s of the first wall swipe, while the splash shows.
    Seconds(0.2f);
    Swipe({-40, 0});
    Seconds(0.2f);
    Swipe({-40, 0});
    Frames(3);
    ASSERT_TRUE(tc().splash->activeSelf());
    EXPECT_FALSE(tc().forward) << "a second bump while the splash shows sinks the boat";
}

TEST_F(Training, AfterAWallBumpTurnsIntoThatWallAreIgnoredUntilOneTheOtherWay) {
    Swipe({40, 0});
    Seconds(0.5f);
    Swipe({40, 0});
    Frames(3);
    ASSERT_TRUE(tCom().kickRight);
    Seconds(1.5f);
    // The splash has to be gone first; a bump while it shows would sink the boat, and this test is
    // about the flag that outlasts it.
    ASSERT_FALSE(tc().splash->activeSelf());
    // Cleared by hand, so that the check after the swipe tells whether that very swipe set it.
    tCom().refused = false;
    Swipe({40, 0});
    EXPECT_FALSE(tCom().refused) << "no second turn into the right wall";
    EXPECT_EQ(tCom().currentRoute, 2);
    Swipe({-40, 0});
    // The turn away from the wall clears the flag, and it is itself carried out, from lane 2 to
    // lane 1.
    EXPECT_FALSE(tCom().kickRight);
    EXPECT_EQ(tCom().currentRoute, 1);
}

} // namespace
