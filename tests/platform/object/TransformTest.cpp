/*
 * Checks how local and world values convert through a parent, and how parenting, sibling order and
 * activity follow changes to the hierarchy. Rotation is one angle in degrees in the xy plane,
 * where a positive turn of 90 takes right (1, 0) to (0, 1). Results are read straight after each
 * change, without running a frame.
 */
#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The tolerance absorbs rounding from sines and cosines, such as a cosine of 90 degrees that is
// not quite 0.
void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(Transform, WorldValuesThroughRotatedScaledParent) {
    TestEngine engine;
    GameObject* parent = engine.world().CreateObject("p");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalRotation(90);
    parent->transform().SetLocalScale({2, 2, 1});
    GameObject* child = engine.world().CreateObject("c", &parent->transform());
    child->transform().SetLocalPosition({1, 0, 0});
    // Scale, then turn, then move: (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
    ExpectNear(child->transform().position(), {10, 2, 0});
    EXPECT_FLOAT_EQ(child->transform().rotation(), 90);
    ExpectNear(child->transform().up(), {-1, 0, 0});
    ExpectNear(child->transform().right(), {0, 1, 0});
    // The way back undoes these in reverse: (10, 4) less (10, 0) is (0, 4), turned back is (4, 0),
    // halved is (2, 0).
    child->transform().SetPosition({10, 4, 0});
    ExpectNear(child->transform().localPosition(), {2, 0, 0});
    ExpectNear(parent->transform().InverseTransformPoint({10, 4, 0}), {2, 0, 0});
}

TEST(Transform, TranslateFollowsOwnAxesRotateAroundTurnsAboutAPoint) {
    TestEngine engine;
    Transform& t = engine.world().CreateObject("t")->transform();
    t.SetLocalRotation(90);
    // Moves along the object's own x axis, which points up after the turn.
    t.Translate({1, 0, 0});
    ExpectNear(t.position(), {0, 1, 0});
    // Both the position and the object's own angle turn: (0, 1) goes to (-1, 0) and 90 becomes
    // 180.
    t.RotateAround({0, 0, 0}, 90);
    ExpectNear(t.position(), {-1, 0, 0});
    EXPECT_FLOAT_EQ(t.rotation(), 180);
}

TEST(Transform, SetParentKeepsWorldOrLocal) {
    TestEngine engine;
    World& w = engine.world();
    Transform& parent = w.CreateObject("p")->transform();
    parent.SetLocalPosition({5, 5, 0});
    Transform& a = w.CreateObject("a")->transform();
    a.SetLocalPosition({1, 1, 0});
    // True keeps the world position, so the local one becomes (1, 1) - (5, 5) = (-4, -4).
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {1, 1, 0});
    ExpectNear(a.localPosition(), {-4, -4, 0});
    Transform& b = w.CreateObject("b")->transform();
    b.SetLocalPosition({1, 1, 0});
    // False keeps the local position, so the world one becomes (5, 5) + (1, 1) = (6, 6).
    b.SetParent(&parent, false);
    ExpectNear(b.position(), {6, 6, 0});
    EXPECT_EQ(w.roots().size(), 1u);
    parent.SetParent(&a); // a cycle is refused
    EXPECT_EQ(parent.parent(), nullptr);
}

TEST(Transform, SiblingOrder) {
    TestEngine engine;
    World& w = engine.world();
    Transform& p = w.CreateObject("p")->transform();
    Transform& a = w.CreateObject("a", &p)->transform();
    Transform& b = w.CreateObject("b", &p)->transform();
    Transform& c = w.CreateObject("c", &p)->transform();
    // The others keep their relative order and shift back by one, from a, b, c to c, a, b.
    c.SetAsFirstSibling();
    EXPECT_EQ(p.GetChild(0), &c);
    EXPECT_EQ(p.GetChild(1), &a);
    EXPECT_EQ(p.GetChild(2), &b);
    EXPECT_EQ(b.GetSiblingIndex(), 2);
    // An index past the last child gives null.
    EXPECT_EQ(p.GetChild(3), nullptr);
    EXPECT_EQ(p.childCount(), 3);
}

TEST(Transform, ReparentingUnderInactiveParentDeactivates) {
    TestEngine engine;
    World& w = engine.world();
    GameObject* hidden = w.CreateObject("hidden");
    hidden->SetActive(false);
    GameObject* o = w.CreateObject("o");
    o->transform().SetParent(&hidden->transform());
    EXPECT_FALSE(o->activeInHierarchy());
}

} // namespace
