/*
 * Checks which overlaps are reported as trigger contacts, to whom, in what order and how often.
 * Make builds an object with a Recorder and, if asked, a box and a body; Step runs a frame holding
 * one physics step, which tests the shapes and calls OnTriggerEnter2D. The Recorder logs
 * "receiver<-other" and then runs the test's onTrigger callback, which may remove objects while
 * contacts are still being reported. For each contact the log shows one shape's object, then its
 * body's object if that is a different one, then the other side.
 */
#include "Recorder.h"

#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Mover;
using test::Recorder;

namespace {

using Log = std::vector<std::string>;

class Triggers : public ::testing::Test {
protected:
    // The log is static, so each test must start by emptying it.
    void SetUp() override { Recorder::Log().clear(); }
    Log& log() { return Recorder::Log(); }

    // An object with a recorder and, when asked, a box shape of `size` and a body.
    GameObject* Make(const char* name, Vec3 position, Vec2 size, bool shape, bool body,
                     Transform* parent = nullptr) {
        // The position is local, so for a child it is relative to the parent. Size is ignored when
        // no shape is asked for.
        GameObject* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition(position);
        if (body)
            o->AddComponent<Rigidbody2D>();
        if (shape)
            o->AddComponent<BoxCollider2D>()->size = size;
        o->AddComponent<Recorder>();
        return o;
    }
    void Step() { engine.Frame(Time::kFixedDeltaTime); } // exactly one physics step

    TestEngine engine;
    // Must follow engine, which has to be constructed before its world is taken.
    World& world = engine.world();
};

TEST_F(Triggers, OneCallPerOverlapStartToBothSidesAndToTheBody) {
    // The body and the shape sit on different objects, so the boat can hear of contacts only
    // through its child's shape.
    GameObject* boat = Make("boat", {0, 0, 0}, {}, false, true);
    GameObject* hull = Make("hull", {0, 0, 0}, {1, 1}, true, false, &boat->transform());
    GameObject* coin = Make("coin", {5, 0, 0}, {0.5f, 0.5f}, true, false);
    Step();
    EXPECT_TRUE(log().empty());

    // The hull ends at x = 0.5 and the coin now begins at 0.6 - 0.25 = 0.35, so they overlap.
    coin->transform().SetPosition({0.6f, 0, 0});
    Step();
    // The coin is told of the hull, the object that carries the shape, and not of the boat that
    // carries the body.
    EXPECT_EQ(log(), (Log{"hull<-coin", "boat<-coin", "coin<-hull"}));
    log().clear();
    for (int i = 0; i < 5; ++i) {
        coin->transform().TranslateWorld({0, 0.01f, 0}); // moving, still overlapping
        Step();
    }
    EXPECT_TRUE(log().empty()) << "staying in contact is not a new start";
    // One pair of shapes is one contact, although it led to three calls.
    EXPECT_EQ(engine.physics().contactCount(), 1u);

    // Parting logs nothing, but it must drop the contact, or the return at x = -0.7 would not
    // count as a new start.
    coin->transform().SetPosition({3, 0, 0});
    Step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(engine.physics().contactCount(), 0u);
    coin->transform().SetPosition({-0.7f, 0, 0});
    Step();
    EXPECT_EQ(log(), (Log{"hull<-coin", "boat<-coin", "coin<-hull"}));
    (void)hull;
}

TEST_F(Triggers, ReEnablingAShapeInContactIsANewStart) {
    Make("boat", {0, 0, 0}, {1, 1}, true, true);
    GameObject* coin = Make("coin", {0, 0, 0}, {1, 1}, true, false);
    Step();
    EXPECT_EQ(log(), (Log{"boat<-coin", "coin<-boat"}));
    log().clear();
    coin->GetComponent<BoxCollider2D>()->SetEnabled(false);
    // A step passes while the shape is off, so the pair is new again when it comes back, although
    // nothing has moved.
    Step();
    coin->GetComponent<BoxCollider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(log(), (Log{"boat<-coin", "coin<-boat"}));
    log().clear();
    // The same must hold when the whole object is switched off instead of its shape.
    coin->SetActive(false);
    Step();
    coin->SetActive(true);
    Step();
    EXPECT_EQ(log(), (Log{"boat<-coin", "coin<-boat"}));
}

TEST_F(Triggers, WhichPairsAreReported) {
    struct Case {
        const char* what;
        bool bodyA, bodyB, sameBody, triggerA, triggerB;
        size_t calls;
    };
    const Case cases[] = {
        {"neither has a body", false, false, false, true, true, 0},
        {"one has a body", true, false, false, true, true, 2},
        {"two bodies", true, true, false, true, true, 2},
        {"shapes of one body", false, false, true, true, true, 0},
        {"neither is a trigger", true, false, false, false, false, 0},
        {"one is a trigger", true, false, false, false, true, 2},
    };
    for (const Case& c : cases) {
        log().clear();
        GameObject* owner = world.CreateObject("owner");
        // The body goes on the common parent, so both shapes below belong to it.
        if (c.sameBody)
            owner->AddComponent<Rigidbody2D>();
        GameObject* a = Make("a", {0, 0, 0}, {1, 1}, true, c.bodyA, &owner->transform());
        GameObject* b = Make("b", {0.5f, 0.5f, 0}, {1, 1}, true, c.bodyB, &owner->transform());
        a->GetComponent<BoxCollider2D>()->isTrigger = c.triggerA;
        b->GetComponent<BoxCollider2D>()->isTrigger = c.triggerB;
        Step();
        // Two calls are one for each side: a body on the same object as its shape does not earn
        // that object a second call.
        EXPECT_EQ(log().size(), c.calls) << c.what;
        // Takes a and b along, so their shapes cannot meet those of the next case.
        world.DestroyImmediate(owner);
    }
}

// The boat's body hears its first shape's contact and takes the coin out at once; the coin's own
// side and the boat's second shape, which touches the coin too, must then hear nothing.
TEST_F(Triggers, ShapeTakenAwayInsideACallbackGetsNoFurtherCalls) {
    struct Case {
        const char* what;
        std::function<void(World&, Collider2D&)> takeAway;
    };
    const Case cases[] = {
        {"shape disabled", [](World&, Collider2D& coin) { coin.SetEnabled(false); }},
        {"object deactivated", [](World&, Collider2D& coin) { coin.gameObject().SetActive(false); }},
        {"shape destroyed at once", [](World& w, Collider2D& coin) { w.DestroyImmediate(&coin); }},
        {"object destroyed at once",
         [](World& w, Collider2D& coin) { w.DestroyImmediate(&coin.gameObject()); }},
    };
    for (const Case& c : cases) {
        log().clear();
        GameObject* boat = Make("boat", {0, 0, 0}, {}, false, true);
        Make("left", {-0.3f, 0, 0}, {1, 1}, true, false, &boat->transform());
        Make("right", {0.3f, 0, 0}, {1, 1}, true, false, &boat->transform());
        Ref<GameObject> coin = Make("coin", {0, 0, 0}, {0.5f, 0.5f}, true, false);
        // Capturing c by reference works because the boat, and the callback with it, is destroyed
        // before this iteration ends.
        boat->GetComponent<Recorder>()->onTrigger = [this, &c](Recorder&, Collider2D& other) {
            c.takeAway(world, other);
        };
        // Left spans x -0.8 to 0.2 and right -0.2 to 0.8, so the coin at -0.25 to 0.25 touches
        // both.
        Step();
        // The removal happens inside boat<-coin, so coin<-left and the calls for the right shape
        // must be dropped even though those contacts were found in the same step.
        EXPECT_EQ(log(), (Log{"left<-coin", "boat<-coin"})) << c.what;
        log().clear();
        // Further steps show that nothing was merely postponed.
        for (int i = 0; i < 3; ++i)
            Step();
        EXPECT_TRUE(log().empty()) << c.what;
        world.DestroyImmediate(boat);
        world.DestroyImmediate(coin.Get());
    }
}

TEST_F(Triggers, ObjectDestroyedLaterInTheFrameIsNeverNamedAgain) {
    GameObject* boat = Make("boat", {0, 0, 0}, {1, 1}, true, true);
    Ref<GameObject> coin = Make("coin", {0, 0, 0}, {0.5f, 0.5f}, true, false);
    boat->GetComponent<Recorder>()->onTrigger = [this](Recorder&, Collider2D& other) {
        // Destroy only marks the coin, which exists until the frame ends. Still, its own side of
        // this contact is skipped, and so are the two steps left in the frame.
        world.Destroy(&other.gameObject());
    };
    engine.Frame(3 * Time::kFixedDeltaTime); // the destroy waits for the end of the frame
    EXPECT_EQ(log(), (Log{"boat<-coin"})) << "an object on its way out takes no more contacts";
    EXPECT_FALSE(coin);
    // The boat's shape is the only one left in the physics.
    EXPECT_EQ(engine.physics().shapeCount(), 1u);
    log().clear();
    // A newcomer at the same place must be reported as a fresh contact under its own name.
    Make("coin2", {0.2f, 0, 0}, {0.5f, 0.5f}, true, false);
    Step();
    EXPECT_EQ(log(), (Log{"boat<-coin2"}));
}

TEST_F(Triggers, PickupTouchingTwoShapesOfTheBoatIsTakenOnce) {
    GameObject* boat = Make("boat", {0, 0, 0}, {}, false, true);
    // Bow spans y -0.2 to 0.8 and stern -0.8 to 0.2, so the coin touches both and the boat's body
    // could be told twice in one step.
    Make("bow", {0, 0.3f, 0}, {1, 1}, true, false, &boat->transform());
    Make("stern", {0, -0.3f, 0}, {1, 1}, true, false, &boat->transform());
    Make("coin", {0, 0, 0}, {0.5f, 0.5f}, true, false);
    int taken = 0;
    boat->GetComponent<Recorder>()->onTrigger = [&](Recorder&, Collider2D& other) {
        ++taken;
        world.Destroy(&other.gameObject());
    };
    Step();
    EXPECT_EQ(taken, 1);
}

TEST_F(Triggers, ReceiverDestroyingItselfInsideItsCallbackIsSafe) {
    Make("boat", {0, 0, 0}, {1, 1}, true, true);
    GameObject* mine = Make("mine", {0, 0, 0}, {1, 1}, true, false);
    mine->AddComponent<Recorder>(); // a second receiver on the object that goes
    // GetComponent gives the first of the two recorders, so the object goes while the second is
    // still waiting for its call.
    mine->GetComponent<Recorder>()->onTrigger = [this](Recorder& self, Collider2D&) {
        world.DestroyImmediate(&self.gameObject());
    };
    Step();
    // A single mine<-boat shows that the second recorder was not called after its object had gone.
    EXPECT_EQ(log(), (Log{"boat<-mine", "mine<-boat"}));
}

// A square turned by 45 degrees is a diamond; a small box near the corner of the diamond's
// axis-aligned bounds lies inside those bounds but outside the diamond.
TEST_F(Triggers, TurnedBoxesAreTestedExactly) {
    GameObject* boat = Make("boat", {0, 0, 0}, {2, 2}, true, true);
    boat->transform().SetLocalRotation(45);
    GameObject* coin = Make("coin", {0.9f, 0.9f, 0}, {0.2f, 0.2f}, true, false);
    // Confirms that the bounds do overlap; without that, the silent step below would prove nothing
    // about the exact test.
    ASSERT_TRUE(boat->GetComponent<BoxCollider2D>()->bounds().Overlaps(
        coin->GetComponent<BoxCollider2D>()->bounds()));
    Step();
    EXPECT_TRUE(log().empty());
    // The diamond covers |x| + |y| up to 1.41. The coin's nearest corner was at 0.8 + 0.8 = 1.6
    // and is now at 0.5 + 0.5 = 1.0.
    coin->transform().SetPosition({0.6f, 0.6f, 0});
    Step();
    EXPECT_EQ(log(), (Log{"boat<-coin", "coin<-boat"}));
}

TEST_F(Triggers, ShapeOffsetAndScaleFollowTheTransform) {
    GameObject* boat = Make("boat", {0, 0, 0}, {1, 1}, true, true);
    boat->GetComponent<BoxCollider2D>()->offset = {0, 2};
    // Scale applies to the offset as well as the size: the centre moves to 2 * 2 = 4 and the half
    // height becomes 0.5 * 2 = 1.
    boat->transform().SetLocalScale({1, 2, 1}); // the box now spans y 3.0 .. 5.0
    GameObject* coin = Make("coin", {0, 5.2f, 0}, {0.2f, 0.2f}, true, false);
    Step();
    EXPECT_TRUE(log().empty());
    // The coin's lower edge goes from 5.1, just above the box, to 4.85, just inside it.
    coin->transform().SetPosition({0, 4.95f, 0});
    Step();
    EXPECT_EQ(log(), (Log{"boat<-coin", "coin<-boat"}));
}

TEST_F(Triggers, CircleRadiusFollowsTheLargerScale) {
    Make("boat", {0, 0, 0}, {1, 1}, true, true);
    GameObject* buoy = Make("buoy", {1.4f, 0, 0}, {}, false, false);
    buoy->AddComponent<CircleCollider2D>()->radius = 0.5f; // reaches x = 0.9, the boat ends at 0.5
    Step();
    EXPECT_TRUE(log().empty());
    // The smaller factor would give a radius of 0.25, reaching only x = 1.15, and no contact.
    buoy->transform().SetLocalScale({0.5f, 2, 1}); // radius 1: reaches x = 0.4
    Step();
    EXPECT_EQ(log(), (Log{"boat<-buoy", "buoy<-boat"}));
}

// Detection runs after every FixedUpdate, so a fast shape is seen at each step of a long frame.
// It is not continuous: a shape that jumps wholly past another between two steps misses it.
TEST_F(Triggers, FastShapesAreTestedAtEveryStepNotInBetween) {
    GameObject* bullet = Make("bullet", {0, 0, 0}, {0.5f, 0.5f}, true, true);
    bullet->AddComponent<Mover>()->perStep = {1, 0, 0};
    float xAtContact = -1;
    // Keeps the position seen inside the callback, which shows at which step of the frame the
    // contact was found.
    bullet->GetComponent<Recorder>()->onTrigger = [&](Recorder& self, Collider2D&) {
        xAtContact = self.transform().position().x;
    };
    Make("thin", {2, 0, 0}, {0.2f, 2}, true, false);      // overlapped only at the step that ends at x = 2
    Make("missed", {4.5f, 0, 0}, {0.2f, 2}, true, false); // between the steps at x = 4 and x = 5
    // The steps end at x = 1, 2 and 3. The bullet reaches 0.25 to either side, so only the one at
    // 2 overlaps the wall from 1.9 to 2.1.
    engine.Frame(3 * Time::kFixedDeltaTime);
    EXPECT_EQ(log(), (Log{"bullet<-thin", "thin<-bullet"}));
    EXPECT_FLOAT_EQ(xAtContact, 2);
    EXPECT_FLOAT_EQ(bullet->transform().position().x, 3) << "past the thin wall by the end of the frame";
    log().clear();
    // At x = 4 the bullet ends at 4.25 and at x = 5 it begins at 4.75, which leaves the wall from
    // 4.4 to 4.6 untouched.
    engine.Frame(3 * Time::kFixedDeltaTime);
    EXPECT_TRUE(log().empty());
}

TEST_F(Triggers, NoStepsNoContactsAtTimeScaleZero) {
    Make("boat", {0, 0, 0}, {1, 1}, true, true);
    Make("coin", {0, 0, 0}, {1, 1}, true, false);
    // The shapes overlap from the start, so the contact waits only for a step to find it.
    engine.time().SetTimeScale(0);
    for (int i = 0; i < 10; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_TRUE(log().empty());
    engine.time().SetTimeScale(1);
    Step();
    EXPECT_EQ(log().size(), 2u);
}

TEST_F(Triggers, ShapeAtAnInvalidPositionMeetsNothing) {
    Make("boat", {0, 0, 0}, {1, 1}, true, true);
    // Comparisons with NaN are false, so an overlap test that looks for a gap and finds none could
    // wrongly report a hit.
    GameObject* coin = Make("coin", {NAN, 0, 0}, {1, 1}, true, false);
    Step();
    EXPECT_TRUE(log().empty());
    // The same shape must take part again once its position is a number.
    coin->transform().SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log().size(), 2u);
}

} // namespace
