/*
 * Checks the exact overlap tests for oriented boxes and circles, and the mapping of a box through
 * a transform's world matrix. A table of shape pairs is tried in both argument orders, then a box
 * under a stretched parent is compared with points worked out by hand. Touching counts as
 * overlapping.
 */
#include "platform/physics/Geometry.h"
#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// The columns are where the x and y axes land after the turn, so MapBox turns a box centred on the
// origin and then moves it to center.
OrientedBox Box(Vec2 center, Vec2 size, float degrees = 0) {
    Affine2D m;
    float r = degrees * kDegToRad;
    m.col0 = {std::cos(r), std::sin(r)};
    m.col1 = {-std::sin(r), std::cos(r)};
    m.translation = center;
    return MapBox(m, {0, 0}, size);
}

TEST(Geometry, ExactOverlapOfBoxesAndCircles) {
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // Only the member selected by the kind is filled in; the other is left at its default.
    auto box = [](OrientedBox b) { return WorldShape{WorldShape::Kind::Box, b, {}}; };
    auto circle = [](Vec2 c, float r) { return WorldShape{WorldShape::Kind::Circle, {}, Circle{c, r}}; };
    // The diamond covers |x| + |y| up to 1.41: the box at 1.2 comes no nearer than 1.1 + 1.1 =
    // 2.2, while the one at 0.75 reaches in to 0.65 + 0.65 = 1.3. For the circles, the corner (1,
    // 1) is 0.71 from (1.5, 1.5), so radius 0.6 misses and 0.75 hits.
    const Case cases[] = {
        {"boxes sharing an edge", box(Box({0, 0}, {2, 2})), box(Box({2, 0}, {2, 2})), true},
        {"boxes apart", box(Box({0, 0}, {2, 2})), box(Box({2.1f, 0}, {2, 2})), false},
        {"diamond vs box in its bounds' corner", box(Box({0, 0}, {2, 2}, 45)),
         box(Box({1.2f, 1.2f}, {0.2f, 0.2f})), false},
        {"diamond vs box on its edge", box(Box({0, 0}, {2, 2}, 45)), box(Box({0.75f, 0.75f}, {0.2f, 0.2f})),
         true},
        {"two turned boxes crossing", box(Box({0, 0}, {4, 0.2f}, 30)), box(Box({0, 0}, {4, 0.2f}, -60)),
         true},
        {"circle off a box corner", box(Box({0, 0}, {2, 2})), circle({1.5f, 1.5f}, 0.6f), false},
        {"circle over a box corner", box(Box({0, 0}, {2, 2})), circle({1.5f, 1.5f}, 0.75f), true},
        {"circle beside a box edge", circle({1.5f, 0}, 0.5f), box(Box({0, 0}, {2, 2})), true},
        {"circles touching", circle({0, 0}, 1), circle({2, 0}, 1), true},
        {"circles apart", circle({0, 0}, 1), circle({2, 0}, 0.9f), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Overlaps(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(Overlaps(c.b, c.a), c.overlap) << c.what << " (swapped)";
        if (c.overlap) {
            // Bounds must overlap whenever the shapes do, or a first pass by bounds would drop
            // real contacts.
            EXPECT_TRUE(c.a.bounds().Overlaps(c.b.bounds())) << c.what;
        }
    }
}

// A square turned by 45 degrees under a parent stretched twice along x is a rhombus with its
// corners at x = +-2.83 and y = +-1.41, not a rectangle.
TEST(Geometry, WorldShapeThroughAStretchedParentIsExact) {
    TestEngine engine;
    GameObject* parent = engine.world().CreateObject("parent");
    parent->transform().SetLocalScale({2, 1, 1});
    GameObject* child = engine.world().CreateObject("child", &parent->transform());
    child->transform().SetLocalRotation(45);
    OrientedBox rhombus = MapBox(child->transform().worldMatrix(), {0, 0}, {2, 2});
    EXPECT_NEAR(rhombus.bounds().max.x, 2 * std::sqrt(2.0f), 1e-5f);
    EXPECT_NEAR(rhombus.bounds().max.y, std::sqrt(2.0f), 1e-5f);
    // Inside means |x| / 2.83 + |y| / 1.41 is at most 1. (2, 0.6) gives about 1.13 and lies
    // outside, (1.5, 0.3) gives about 0.74 and lies inside.
    EXPECT_FALSE(Overlaps(rhombus, Box({2.0f, 0.6f}, {0.02f, 0.02f})));
    EXPECT_TRUE(Overlaps(rhombus, Box({1.5f, 0.3f}, {0.02f, 0.02f})));

    // The child's matrix was already read above, so this also shows that moving the parent reaches
    // it. The matrix and TransformPoint must agree.
    parent->transform().SetPosition({10, 0, 0});
    Vec2 p = child->transform().worldMatrix().Apply({1, 0});
    Vec3 expected = child->transform().TransformPoint({1, 0, 0});
    EXPECT_NEAR(p.x, expected.x, 1e-5f);
    EXPECT_NEAR(p.y, expected.y, 1e-5f);
}

} // namespace
