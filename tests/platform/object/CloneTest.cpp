/*
 * Checks what World::Instantiate copies and when the copy's callbacks run. The tests build small
 * trees with Probe components, clone them and compare fields, references and the Probe log. That
 * log is shared between objects, so tests clear it just before the step they examine. The last
 * test clones from a world created as inert into the engine's live one.
 */
#include "Probe.h"

#include "platform/object/World.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Probe;

namespace {

TEST(Clone, ReferencesInsideTheTreeAreRemappedOutsideKept) {
    TestEngine engine;
    World& world = engine.world();
    GameObject* outside = world.CreateObject("outside");
    GameObject* root = world.CreateObject("root");
    GameObject* child = world.CreateObject("child", &root->transform());
    child->SetTag("Coin");
    child->transform().SetLocalPosition({1, 2, 0});
    Probe* rootProbe = root->AddComponent<Probe>();
    Probe* childProbe = child->AddComponent<Probe>();
    rootProbe->peer = childProbe;
    rootProbe->other = outside;
    // One target lies inside the tree and one outside, so a single list must be remapped entry by
    // entry.
    rootProbe->targets = {&child->transform(), &outside->transform()};
    rootProbe->value = 7;
    childProbe->SetEnabled(false);

    Vec3 at{10, 20, 0};
    GameObject* copy = world.Instantiate(*root, nullptr, &at);
    ASSERT_NE(copy, root);
    // The given position applies to the root. The child keeps its local offset, so (10, 20) plus
    // (1, 2) puts it at (11, 22).
    EXPECT_EQ(copy->transform().position(), at);
    ASSERT_EQ(copy->transform().childCount(), 1);
    GameObject& copyChild = copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copyChild.tag(), "Coin");
    EXPECT_EQ(copyChild.transform().position(), (Vec3{11, 22, 0}));
    Probe* copyProbe = copy->GetComponent<Probe>();
    EXPECT_EQ(copyProbe->value, 7);
    EXPECT_EQ(copyProbe->peer.Get(), copyChild.GetComponent<Probe>());
    EXPECT_EQ(copyProbe->other.Get(), outside);
    ASSERT_EQ(copyProbe->targets.size(), 2u);
    EXPECT_EQ(copyProbe->targets[0].Get(), &copyChild.transform());
    EXPECT_EQ(copyProbe->targets[1].Get(), &outside->transform());
    EXPECT_FALSE(copyChild.GetComponent<Probe>()->enabled());
}

TEST(Clone, CopyAwakesAtOnceAndStartsNextFrame) {
    TestEngine engine;
    World& world = engine.world();
    GameObject* root = world.CreateObject("t");
    root->AddComponent<Probe>();
    engine.Frame(0.01f);
    // Drops the original's own callbacks, leaving the log to the copy, which has the same name t.
    Probe::Log().clear();
    world.Instantiate(*root, nullptr);
    EXPECT_EQ(Probe::Log(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    engine.Frame(0.01f);
    // Entries 0 and 1 are still the copy's Awake and OnEnable, so Start is the first thing the
    // frame adds.
    EXPECT_EQ(Probe::Log()[2], "t.Start");
}

TEST(Clone, FromAnInertWorldIntoTheLiveOne) {
    TestEngine engine;
    // Shares the engine's services, but the false makes its objects inert: adding a Probe and
    // running a frame log nothing for them.
    World store(&engine.services(), false);
    GameObject* proto = store.CreateObject("proto");
    proto->AddComponent<Probe>()->label = "x";
    Probe::Log().clear();
    engine.Frame(0.01f);
    EXPECT_TRUE(Probe::Log().empty()) << "inert objects never run";
    GameObject* live = engine.world().Instantiate(*proto, nullptr);
    EXPECT_EQ(live->GetComponent<Probe>()->label, "x");
    EXPECT_TRUE(live->activeInHierarchy());
}

} // namespace
