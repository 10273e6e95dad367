/*
 * Drives a TestEngine frame by frame to check when component hooks run, how destruction and
 * references behave, and what lookups return. Tests build objects in the engine's World, advance
 * time with Frame(seconds) and compare the strings that Probe components appended, in call order,
 * to one static log. Because that log is shared by all probes, many tests clear it midway so that
 * the next comparison covers one phase alone. A second group reads the per-type hook flags and
 * runs an inherited Update.
 */
#include "Probe.h"

#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Probe;

namespace {

class Lifecycle : public ::testing::Test {
protected:
    // The log outlives each test, so entries left by an earlier one would break the exact
    // comparisons.
    void SetUp() override { Probe::Log().clear(); }
    std::vector<std::string>& log() { return Probe::Log(); }
    TestEngine engine;
    // Bound to the engine above, so it must stay declared after it: members are initialised in
    // declaration order.
    World& world = engine.world();
};

TEST_F(Lifecycle, AwakeAndEnableAtCreationStartBeforeFirstUpdate) {
    GameObject* a = world.CreateObject("a");
    a->AddComponent<Probe>();
    EXPECT_EQ(log(), (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log().clear();
    // 0.02 s is exactly one fixed step, so a single FixedUpdate appears between Start and Update.
    engine.Frame(0.02f);
    EXPECT_EQ(log(), (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update"}));
}

TEST_F(Lifecycle, InactiveObjectAwakesOnFirstActivation) {
    GameObject* parent = world.CreateObject("p");
    parent->SetActive(false);
    GameObject* child = world.CreateObject("c", &parent->transform());
    child->AddComponent<Probe>();
    // A whole frame passes without a hook: the child's own flag is set, but its inactive parent
    // keeps it inactive in the hierarchy.
    engine.Frame(0.02f);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log(), (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    // The second round trip adds OnDisable and OnEnable but no Awake, which comes once in a
    // component's life.
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(log(), (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(Lifecycle, FiftyFixedStepsPerScaledSecondNoneAtTimeScaleZero) {
    world.CreateObject("a")->AddComponent<Probe>();
    // 60 frames of 1/60 s make one second, which holds 1 / 0.02 = 50 fixed steps. A frame is
    // shorter than a step, so some frames run none.
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_EQ(std::count(log().begin(), log().end(), "a.FixedUpdate"), 50);
    EXPECT_EQ(std::count(log().begin(), log().end(), "a.Update"), 60);
    log().clear();
    // Scaled time stands still, so no fixed step falls due, while Update goes on once per frame
    // with a deltaTime of 0.
    engine.time().SetTimeScale(0);
    for (int i = 0; i < 60; ++i)
        engine.Frame(1.0f / 60);
    EXPECT_EQ(std::count(log().begin(), log().end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(log().begin(), log().end(), "a.Update"), 60);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0);
    EXPECT_NEAR(engine.time().unscaledDeltaTime(), 1.0f / 60, 1e-7);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndNullsReferences) {
    GameObject* a = world.CreateObject("a");
    GameObject* child = world.CreateObject("child", &a->transform());
    Probe* probe = child->AddComponent<Probe>();
    // One reference is to the root and one to a component on its child, so destroying the root
    // alone must clear both.
    Ref<GameObject> refA = a;
    Ref<Probe> refProbe = probe;
    engine.Frame(0.02f);
    log().clear();
    world.Destroy(a);
    EXPECT_TRUE(refA);
    EXPECT_TRUE(refProbe) << "still there until the end of the frame";
    // The destroy was asked for between frames, so the child still gets this frame's FixedUpdate
    // and Update before OnDisable and OnDestroy. Start is missing because it ran in the first
    // frame, before the log was cleared.
    engine.Frame(0.02f);
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refProbe);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(log(), (std::vector<std::string>{"child.FixedUpdate", "child.Update", "child.OnDisable",
                                               "child.OnDestroy"}));
}

TEST_F(Lifecycle, ReusedSlotDoesNotRevivePreviousReference) {
    Ref<GameObject> old = world.CreateObject("old");
    // The object goes at once, which frees its slot for the next one created; the old reference
    // must not then resolve to the newcomer.
    world.DestroyImmediate(old.Get());
    GameObject* fresh = world.CreateObject("fresh");
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(fresh)->name(), "fresh");
}

// Enough objects to fill several slices of the handle table, half of them destroyed and their
// slots reused: every handle still finds its own object or nothing.
TEST_F(Lifecycle, HandlesHoldAcrossAGrowingTableAndReusedSlots) {
    constexpr int kCount = 10000;
    std::vector<Ref<GameObject>> first;
    for (int i = 0; i < kCount; ++i)
        first.push_back(world.CreateObject("a" + std::to_string(i)));
    // Frees the 5000 even-numbered objects. The next 10000 creations can fill those gaps and must
    // then extend the table, leaving 15000 live objects.
    for (int i = 0; i < kCount; i += 2)
        world.DestroyImmediate(first[i].Get());
    std::vector<Ref<GameObject>> second;
    for (int i = 0; i < kCount; ++i)
        second.push_back(world.CreateObject("b" + std::to_string(i)));
    for (int i = 0; i < kCount; ++i) {
        if (i % 2 == 0)
            EXPECT_FALSE(first[i]) << i;
        else
            EXPECT_EQ(first[i]->name(), "a" + std::to_string(i));
        // Asserted rather than expected, because the next line dereferences the handle.
        ASSERT_TRUE(second[i]) << i;
        EXPECT_EQ(second[i]->name(), "b" + std::to_string(i));
    }
}

TEST_F(Lifecycle, ObjectCreatedBetweenFramesStartsBeforeItsFirstUpdate) {
    GameObject* a = world.CreateObject("a");
    a->AddComponent<Probe>();
    engine.Frame(0.005f);
    log().clear();
    world.CreateObject("b")->AddComponent<Probe>();
    // Both frames together reach 0.01 s, half a fixed step. Start of b precedes even a.Update:
    // pending starts are handled before the first Update of the frame, not object by object.
    engine.Frame(0.005f); // no fixed step is due yet
    EXPECT_EQ(log(), (std::vector<std::string>{"b.Awake", "b.OnEnable", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdate) {
    GameObject* a = world.CreateObject("a");
    Probe* p = a->AddComponent<Probe>();
    engine.Frame(0.01f);
    p->SetEnabled(false);
    log().clear();
    // The two frames add up to 0.02 s, so the fixed step falls due here, while the probe is
    // disabled. The third frame therefore shows no FixedUpdate, and no second Start either.
    engine.Frame(0.01f);
    EXPECT_TRUE(log().empty());
    p->SetEnabled(true);
    engine.Frame(0.01f);
    EXPECT_EQ(log(), (std::vector<std::string>{"a.OnEnable", "a.Update"}));
}

TEST_F(Lifecycle, PersistentObjectsSurviveSceneUnload) {
    GameObject* keep = world.CreateObject("DD");
    world.MarkPersistent(*keep);
    world.CreateObject("scene");
    // No frame follows, so the scene's objects must be gone from the roots as soon as this
    // returns.
    world.DestroyScene();
    ASSERT_EQ(world.roots().size(), 1u);
    EXPECT_EQ(world.roots()[0], keep);
}

TEST_F(Lifecycle, FindByNameAndTagSeeOnlyActiveObjects) {
    GameObject* a = world.CreateObject("Panel");
    GameObject* b = world.CreateObject("Button", &a->transform());
    b->SetTag("Scripts");
    EXPECT_EQ(world.Find("Button"), b);
    EXPECT_EQ(world.Find("Panel/Button"), b);
    EXPECT_EQ(world.FindWithTag("Scripts"), b);
    // Only the parent is switched off; the button's own flag stays set, yet both lookups must miss
    // it.
    a->SetActive(false);
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(world.FindWithTag("Scripts"), nullptr);
}

TEST_F(Lifecycle, ComponentsLookedUpByTypeOnObjectAndChildren) {
    GameObject* a = world.CreateObject("a");
    GameObject* b = world.CreateObject("b", &a->transform());
    GameObject* c = world.CreateObject("c", &b->transform());
    // Added to the deeper object first, so the result order pb, pc below shows that the search
    // follows the hierarchy and not the order of creation.
    Probe* pc = c->AddComponent<Probe>();
    Probe* pb = b->AddComponent<Probe>();
    EXPECT_EQ(a->GetComponent<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), pb);
    std::vector<Probe*> all;
    a->GetComponentsInChildren(all);
    EXPECT_EQ(all, (std::vector<Probe*>{pb, pc}));
    // This hides c as well, since it sits below b. Passing true makes the search include inactive
    // objects.
    b->SetActive(false);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Probe>(true), pb);
}

} // namespace

namespace test {

// Update declared by a base class only: the derived class still gets it.
class Ticking : public platform::Component {
    PLATFORM_COMPONENT(Ticking)
public:
    int ticks = 0;
    static void Describe(platform::TypeBuilder<Ticking>&) {}
    void Update() override { ++ticks; }
};
class Inheriting : public Ticking {
    PLATFORM_COMPONENT(Inheriting)
public:
    // Names Ticking as the base type; this class overrides no hook itself.
    static void Describe(platform::TypeBuilder<Inheriting>& t) { t.Base<Ticking>(); }
};
PLATFORM_REGISTER(Ticking)
PLATFORM_REGISTER(Inheriting)

} // namespace test

namespace {

TEST(HookPasses, ClassesWithoutAHookAreSkippedInheritedHooksRun) {
    TestEngine engine;
    GameObject* o = engine.world().CreateObject("o");
    auto* inheriting = o->AddComponent<test::Inheriting>();
    // The flags say which hooks a type has: Update counts although it is inherited, while
    // FixedUpdate is overridden by neither class.
    EXPECT_TRUE(test::Inheriting::StaticType().updates);
    EXPECT_FALSE(test::Inheriting::StaticType().fixedUpdates);
    EXPECT_FALSE(Transform::StaticType().updates);
    engine.Frame(1.0f / 60);
    engine.Frame(1.0f / 60);
    EXPECT_EQ(inheriting->ticks, 2);
}

} // namespace
