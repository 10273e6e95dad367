// The creatures of the segments: unseen until their trigger releases them, then crossing the sea
// along their right axis until they leave the view.

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "run/Animals.h"
#include "run/AnimalsVideo.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace platform;

namespace {

// Follows one creature through its whole life: hidden with speed 0 under its segment, detached and
// moving after Go, destroyed once out of view. The checks after Go build on the place it held
// while waiting.
TEST(SegmentCreatures, WaitUnseenThenCrossAtTheirShareOfTheBoatsSpeedAndGoOutOfView) {
    TestEngine engine;
    World& world = engine.world();
    world.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.83f;
    GameObject* segment = world.CreateObject("Segment");
    segment->transform().SetPosition({0, 2, 0});
    auto dolphin = engine.resources().Load<Template>("Segments/Things/Dolphin");
    ASSERT_NE(dolphin, nullptr);
    // A Ref turns false once its object is destroyed, which is how the last loop and check see the
    // creature go.
    Ref<GameObject> creature = Instantiate(dolphin, &segment->transform());
    ASSERT_TRUE(creature);
    // Local to the segment at y 2, so the world position is (-1.8, 2 + 1) = (-1.8, 3).
    creature->transform().SetLocalPosition({-1.8f, 1, 0});
    auto& animal = *creature->GetComponent<game::Animals>();
    engine.Frame(1.0f / 60);
    EXPECT_FALSE(animal.sr->enabled()) << "unseen until released";
    EXPECT_EQ(animal.speed, 0);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(creature->transform().position(), (Vec3{-1.8f, 3, 0})) << "it waits with its segment";

    animal.Go(10);
    EXPECT_FLOAT_EQ(animal.speed, animal.speedMultiplier * 10);
    EXPECT_TRUE(animal.sr->enabled());
    EXPECT_EQ(creature->transform().parent(), nullptr) << "it leaves its segment";
    EXPECT_EQ(creature->transform().position(), (Vec3{-1.8f, 3, 0}));
    // Were the creature still a child, it would be carried along to y 50 + 1 = 51, and the check
    // of y 3 below would fail.
    segment->transform().SetPosition({0, 50, 0});
    // 60 frames of 1/60 s make one second, so the distance covered equals the speed in units a
    // second.
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_NEAR(creature->transform().position().x, -1.8f + animal.speed, 1e-3f)
        << "a second along its right";
    EXPECT_NEAR(creature->transform().position().y, 3, 1e-4f);

    // Ten seconds at most, so a creature that never leaves fails the check instead of hanging the
    // test.
    for (int i = 0; i < 60 * 10 && creature; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_FALSE(creature) << "gone once out of view";
}

// A creature crossing the sea swims under the rock walls, never over them, and does not come out
// into the margins beyond them.
TEST(SegmentCreatures, ACreatureSwimsUnderTheWallsAndNotBeyondThem) {
    TestEngine engine;
    World& world = engine.world();
    world.CreateObject("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.83f;
    auto walls = engine.resources().Load<Template>("Boats/SeaWalls");
    ASSERT_NE(walls, nullptr);
    GameObject* wallsObject = Instantiate(walls, nullptr);
    ASSERT_NE(wallsObject, nullptr);
    const int wallOrder = wallsObject->GetComponentInChildren<SpriteRenderer>()->sortingOrder;
    for (const char* kind : {"Dolphin", "Turtle", "Fish"}) {
        SCOPED_TRACE(kind);
        auto creatureTemplate = engine.resources().Load<Template>(std::string("Segments/Things/") + kind);
        ASSERT_NE(creatureTemplate, nullptr);
        Ref<GameObject> creature = Instantiate(creatureTemplate, nullptr);
        ASSERT_TRUE(creature);
        creature->transform().SetPosition({1.8f, 0, 0});
        auto& animal = *creature->GetComponent<game::Animals>();
        // sr is read before any frame has run, so it must already be set when Instantiate returns.
        EXPECT_LT(animal.sr->sortingOrder, wallOrder) << "the walls are drawn over it";
        engine.Frame(1.0f / 60);
        animal.Go(10);
        float farthest = 0;
        for (int i = 0; i < 60 * 10 && creature; ++i) {
            // The position is read before the frame, since the frame may destroy the creature and
            // leave the Ref empty.
            farthest = std::max(farthest, creature->transform().position().x);
            engine.Frame(1.0f / 60);
        }
        EXPECT_FALSE(creature) << "gone under the wall";
        EXPECT_LT(farthest, game::Animals::kUnderWall) << "never out beyond the wall";
    }
}

TEST(SegmentCreatures, AStagedMoverSailsAlongItsRightAtAFixedSpeed) {
    TestEngine engine;
    GameObject* mover = engine.world().CreateObject("Mover");
    // A quarter turn points the right axis from +x to +y, so 30 frames, half a second at 6 units a
    // second, give y = 3 and leave x at 0.
    mover->transform().SetRotation(90);
    mover->AddComponent<game::AnimalsVideo>();
    for (int i = 0; i < 30; ++i)
        engine.Frame(1.0f / 60);
    Vec3 at = mover->transform().position();
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 3, 1e-3f) << "6 units a second along its right, turned to face up";
}

} // namespace
