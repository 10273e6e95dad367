/*
 * Checks how a camera converts between viewport, screen and world points, and which camera
 * Camera::Main picks. Viewport points run from 0 to 1 across the view, screen points in pixels
 * from the bottom-left, and in both z is the distance in front of the camera. The conversions
 * depend on the camera's transform, its orthographicSize and the screen size held by the engine's
 * input.
 */
#include "platform/render/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, const char* what, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

class Cameras : public ::testing::Test {
protected:
    // The default tag keeps a camera from competing for Camera::Main's first choice.
    Camera* MakeCamera(const char* name, Vec3 position, const char* tag = "Untagged") {
        GameObject* o = world.CreateObject(name);
        o->SetTag(tag);
        o->transform().SetPosition(position);
        return o->AddComponent<Camera>();
    }
    TestEngine engine; // the default screen is 540 x 960
    World& world = engine.world();
};

// A 540 x 960 screen with a half height of 5 shows 5.625 x 10 world units.
TEST_F(Cameras, KnownPointsOfAPortraitView) {
    Camera* camera = MakeCamera("cam", {0, 0, -10}, "MainCamera");
    EXPECT_FLOAT_EQ(camera->aspect(), 0.5625f);
    struct Case {
        const char* what;
        Vec3 viewport, world;
    };
    // The last case shows that points are not clamped to the view: (1.25 - 0.5) * 5.625 = 4.21875
    // and (0.725 - 0.5) * 10 = 2.25. Depth 10 from z = -10 gives z = 0.
    const Case cases[] = {
        {"bottom-left at depth 10", {0, 0, 10}, {-2.8125f, -5, 0}},
        {"top-right at depth 10", {1, 1, 10}, {2.8125f, 5, 0}},
        {"bottom-right", {1, 0, 10}, {2.8125f, -5, 0}},
        {"centre at depth 0", {0.5f, 0.5f, 0}, {0, 0, -10}},
        {"beyond the right edge", {1.25f, 0.725f, 10}, {4.21875f, 2.25f, 0}},
    };
    for (const Case& c : cases) {
        ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, c.what);
        ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, c.what);
    }
    ExpectNear(camera->ScreenToWorldPoint({540, 960, 10}), {2.8125f, 5, 0}, "top-right pixel");
    ExpectNear(camera->ScreenToWorldPoint({0, 0, 0}), {-2.8125f, -5, -10}, "bottom-left pixel");
    ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {270, 480, 10}, "origin");
}

TEST_F(Cameras, ConversionsRoundTripForAMovedTurnedCamera) {
    Camera* camera = MakeCamera("cam", {3, 40, -10});
    camera->transform().SetRotation(30);
    camera->orthographicSize = 7;
    // The aspect stays at 0.5625; what changes is the number of pixels per world unit.
    engine.input().SetScreenSize(720, 1280);
    const Vec3 points[] = {{0, 0, 0}, {1, 1, 10}, {0.25f, 0.8f, 3}, {-0.5f, 1.5f, 0}};
    for (Vec3 p : points) {
        ExpectNear(camera->WorldToViewportPoint(camera->ViewportToWorldPoint(p)), p, "viewport");
        Vec3 pixels{p.x * 720, p.y * 1280, p.z};
        // The tolerance is wider because these are pixels, up to 1.5 * 1280 = 1920, where float
        // steps are coarser.
        ExpectNear(camera->WorldToScreenPoint(camera->ScreenToWorldPoint(pixels)), pixels, "screen", 1e-3f);
    }
    // The view's top edge is turned with the camera: viewport (0.5, 1) lies 7 units along its up axis.
    Vec3 up = camera->transform().up();
    ExpectNear(camera->ViewportToWorldPoint({0.5f, 1, 0}), Vec3{3, 40, -10} + up * 7, "turned top");
}

// Each step takes away the camera chosen before: the first tagged one is disabled, the second
// destroyed, and the untagged one loses its active object, which leaves null.
TEST_F(Cameras, MainIsTheFirstTaggedElseTheFirstEnabled) {
    EXPECT_EQ(Camera::Main(engine), nullptr);
    Camera* plain = MakeCamera("plain", {});
    EXPECT_EQ(Camera::Main(engine), plain);
    Camera* main = MakeCamera("main", {}, "MainCamera");
    MakeCamera("second main", {}, "MainCamera");
    EXPECT_EQ(Camera::Main(engine), main);
    main->SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine)->gameObject().name(), "second main");
    // Destroyed at once, since no frame runs before the next check.
    world.DestroyImmediate(&Camera::Main(engine)->gameObject());
    EXPECT_EQ(Camera::Main(engine), plain);
    plain->gameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(engine), nullptr);
}

TEST_F(Cameras, DegenerateScreenGivesASquareView) {
    Camera* camera = MakeCamera("cam", {0, 0, -10});
    engine.input().SetScreenSize(0, 0);
    EXPECT_FLOAT_EQ(camera->aspect(), 1);
    // With no screen size every pixel maps to viewport (0, 0). In a view of 10 x 10 units that is
    // the corner (-5, -5), whatever pixel is passed.
    ExpectNear(camera->ScreenToWorldPoint({100, 100, 10}), {-5, -5, 0}, "no division by zero");
}

} // namespace
