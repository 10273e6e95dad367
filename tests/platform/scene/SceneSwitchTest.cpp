/*
 * Runs real engine frames over fixture scenes and checks when a scene change becomes visible and
 * what outlives it. A test loads a first scene with LoadSceneNow, then requests another either
 * directly or through a SceneSwitcher component, and steps frames one at a time. Parts in the
 * scenes report their callbacks to the shared SceneLog, so the order of events is read from there,
 * while Ref handles show which old objects are gone. The fixture resets that shared state before
 * each test.
 */
#include "Parts.h"

#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Result.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace platform;
using test::SceneLog;
using test::ScenePart;
using test::SceneSwitcher;

namespace {

const char* kFixtures = MARLUNE_TESTS_DIR "/platform/scene/fixtures";
constexpr float kFrame = 1.0f / 60;

bool Logged(const std::string& entry) {
    return std::find(SceneLog().begin(), SceneLog().end(), entry) != SceneLog().end();
}

class SceneSwitch : public ::testing::Test {
protected:
    // The log and the last handle outlive a single test. Without this reset, an entry such as
    // "Player.Awake" from an earlier test in the same process would satisfy a later check.
    SceneSwitch() {
        engine.resources().SetRootDirectory(kFixtures);
        SceneLog().clear();
        SceneSwitcher::LastHandle() = nullptr;
    }

    // A switcher in the current scene that asks for `scene` from its first Update.
    void AddSwitcher(const char* scene, bool async) {
        auto* s = world.CreateObject("Switcher")->AddComponent<SceneSwitcher>();
        s->scene = scene;
        s->async = async;
        s->watch = "OtherRoot";
    }

    TestEngine engine;
    // Bound to the engine's world, so it has to stay declared after engine: members are
    // initialised in declaration order.
    World& world = engine.world();
};

TEST_F(SceneSwitch, SynchronousLoadTakesEffectAtTheEndOfTheFrameThatAsked) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Other").Ok());
    Ref<GameObject> old = world.Find("OtherRoot");
    AddSwitcher("Main", false);

    engine.Frame(kFrame);
    EXPECT_TRUE(Logged("found OtherRoot")) << "the old scene is all there in the frame that asked";
    EXPECT_FALSE(old);
    EXPECT_TRUE(Logged("OtherRoot.OnDestroy"));
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main");
    ASSERT_NE(world.Find("Player"), nullptr);
    // The switcher belonged to the scene it replaced, so it goes with it.
    EXPECT_EQ(world.Find("Switcher"), nullptr);
    EXPECT_TRUE(Logged("Player.Awake"));
    // Awake runs in the frame that switches, Start not before the next one.
    EXPECT_FALSE(Logged("Player.Start"));

    engine.Frame(kFrame);
    EXPECT_TRUE(Logged("Player.Start"));
}

TEST_F(SceneSwitch, PersistentObjectsSurviveAndOthersReadAsNull) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Main").Ok());
    GameObject* dd = world.CreateObject("DD");
    world.CreateObject("Music", &dd->transform());
    auto* state = dd->AddComponent<ScenePart>();
    // Marking the root is enough: the "Music" child below it survives too.
    world.MarkPersistent(*dd);
    Ref<GameObject> ddRef = dd;
    Ref<ScenePart> stateRef = state;
    Ref<Transform> music = dd->transform().GetChild(0);
    Ref<GameObject> player = world.Find("Player");
    Ref<ScenePart> playerPart = player->GetComponent<ScenePart>();
    Ref<GameObject> dot = world.Find("Hud/Card/Badge/Dot");

    // The last pass loads Main while Main is already active. The old Player must still go, and its
    // refs stay null although a new object of the same name exists.
    for (const char* next : {"Other", "Main", "Main"}) {
        engine.scenes().LoadScene(next);
        engine.Frame(kFrame);
        EXPECT_EQ(engine.scenes().activeSceneName(), next);
        EXPECT_TRUE(ddRef);
        EXPECT_TRUE(stateRef);
        EXPECT_TRUE(music);
        EXPECT_EQ(world.Find("DD"), ddRef.Get());
        EXPECT_FALSE(player);
        EXPECT_FALSE(playerPart);
        EXPECT_FALSE(dot);
    }
    EXPECT_FALSE(Logged("DD.OnDestroy"));
    std::vector<std::string> roots;
    for (GameObject* root : world.roots())
        roots.push_back(root->name());
    // The comparison includes order: the surviving root stands before those the scene brought.
    EXPECT_EQ(roots, (std::vector<std::string>{"DD", "Player", "Hud", "Hidden"}));
}

TEST_F(SceneSwitch, BackgroundLoadSwitchesOnALaterFrame) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Other").Ok());
    AddSwitcher("Main", true);

    engine.Frame(kFrame);
    std::shared_ptr<const platform::SceneLoad> handle = SceneSwitcher::LastHandle();
    ASSERT_NE(handle, nullptr);
    EXPECT_FALSE(handle->isDone());
    EXPECT_EQ(engine.scenes().activeSceneName(), "Other");
    EXPECT_NE(world.Find("OtherRoot"), nullptr);
    EXPECT_EQ(world.Find("Player"), nullptr);

    engine.Frame(kFrame);
    EXPECT_TRUE(handle->isDone());
    EXPECT_TRUE(handle->succeeded()) << handle->error();
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main");
    EXPECT_NE(world.Find("Player"), nullptr);
    EXPECT_EQ(world.Find("OtherRoot"), nullptr);
}

TEST_F(SceneSwitch, FailedOrReplacedBackgroundLoadKeepsTheScene) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Other").Ok());
    auto missing = engine.scenes().LoadSceneAsync("NoSuchScene");
    engine.Frame(kFrame);
    EXPECT_TRUE(missing->isDone());
    EXPECT_FALSE(missing->succeeded());
    EXPECT_NE(missing->error().find("Scenes/NoSuchScene.scene.json"), std::string::npos) << missing->error();

    auto replaced = engine.scenes().LoadSceneAsync("Main");
    // The new request ends the pending background load at once, so its handle reads as done and
    // failed before another frame runs.
    engine.scenes().LoadScene("Other");
    EXPECT_TRUE(replaced->isDone());
    EXPECT_FALSE(replaced->succeeded());
    // A background load takes effect on the second frame, as the test above shows, so two frames
    // give a load that was not really dropped the time to appear.
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Other");
    EXPECT_EQ(world.Find("Player"), nullptr);
    EXPECT_FALSE(engine.scenes().loadPending());
}

} // namespace
