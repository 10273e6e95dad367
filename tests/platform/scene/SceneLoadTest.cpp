/*
 * Checks that scene files become live objects, and that a bad file changes nothing. Good scenes
 * are loaded with LoadSceneNow and compared field by field with their fixtures, including
 * templates nested in templates. Bad scenes run as one parameterised test, which loads a good
 * scene first, tries the bad one, and compares the world with its earlier state. Hook order is
 * read from SceneLog, which outlives a single test and so is cleared before it is used. The last
 * test covers a load requested now and carried out in the next frame.
 */
#include "Parts.h"

#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

using namespace platform;
using test::SceneLog;
using test::ScenePart;

namespace {

const char* kFixtures = MARLUNE_TESTS_DIR "/platform/scene/fixtures";

// Paths may span levels, as in "Badge/Dot". The object must exist, since the result is returned by
// reference.
GameObject& Child(GameObject& parent, const char* path) {
    Transform* t = parent.transform().Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t->gameObject();
}

class SceneFiles : public ::testing::Test {
protected:
    // Runs after engine is built although it is written above it, since members are initialised
    // before the constructor's body.
    SceneFiles() { engine.resources().SetRootDirectory(kFixtures); }
    TestEngine engine;
    World& world = engine.world();
};

TEST_F(SceneFiles, BuildsObjectsNestedTemplatesOverridesAndReferences) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Main").Ok());
    EXPECT_EQ(engine.scenes().activeSceneName(), "Main");

    GameObject* player = world.Find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->transform().localPosition(), (Vec3{1, 2, 3}));
    EXPECT_FLOAT_EQ(player->transform().localRotation(), 90);
    EXPECT_EQ(player->transform().localScale(), (Vec3{2, 2, 1}));

    GameObject* hud = world.Find("Hud");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->tag(), "Untagged");
    // Card and Card2 are copies of one template with different overrides, so each check on one has
    // a counterpart that shows the other was left alone.
    GameObject& card = Child(*hud, "Card");
    GameObject& title = Child(card, "Title");
    GameObject& dot = Child(card, "Badge/Dot");
    GameObject& card2 = Child(*hud, "Card2");

    auto* p = player->GetComponent<ScenePart>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 2);
    EXPECT_EQ(p->label, "player");
    EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
    EXPECT_EQ(p->size, (Vec2{4, 5}));
    EXPECT_EQ(p->tint, (Color{0.5f, 0.25f, 1, 1}));
    EXPECT_EQ(p->other.Get(), &title);
    EXPECT_EQ(p->peer.Get(), dot.GetComponent<ScenePart>());
    ASSERT_NE(p->spawn, nullptr);
    EXPECT_EQ(p->spawn->path, "UI/Card");
    EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
    // An empty entry keeps its place in the list: two targets, the second of them null.
    ASSERT_EQ(p->targets.size(), 2u);
    EXPECT_EQ(p->targets[0].Get(), hud);
    EXPECT_FALSE(p->targets[1]);
    EXPECT_EQ(p->palette, (std::vector<Color>{{1, 0, 0, 1}, {0, 1, 0, 1}}));
    EXPECT_EQ(p->corners[0], (Vec3{1, 1, 0}));
    EXPECT_EQ(p->corners[1], (Vec3{2, 2, 2}));

    // Three levels: Card nests Badge nests Dot; each level's values and overrides in order.
    EXPECT_EQ(card.transform().localPosition(), (Vec3{0, 5, 0}));
    EXPECT_EQ(title.GetComponent<ScenePart>()->label, "Score");
    // Alpha is expected as a byte scaled to the range 0 to 1: 128 / 255, about 0.502.
    EXPECT_EQ(title.GetComponent<ScenePart>()->tint, (Color{1, 0, 0, 128 / 255.0f}));
    auto* dotPart = dot.GetComponent<ScenePart>();
    EXPECT_EQ(dotPart->label, "card dot");
    EXPECT_EQ(dotPart->count, 7);
    EXPECT_EQ(dot.tag(), "CardDot");
    EXPECT_EQ(dot.transform().localPosition(), (Vec3{0, -1, 0}));
    EXPECT_FLOAT_EQ(Child(card, "Badge").GetComponent<ScenePart>()->speed, 4);
    // The first card's dot has count 7 through an override; this one keeps 2, so overrides do not
    // leak into the shared template.
    EXPECT_EQ(Child(card2, "Badge/Dot").GetComponent<ScenePart>()->count, 2);
    EXPECT_EQ(Child(card2, "Title").GetComponent<ScenePart>()->label, "title");
    EXPECT_FALSE(card2.activeSelf());
    EXPECT_EQ(world.FindWithTag("CardDot"), &dot) << "the inactive copy is not found";

    // References inside each copy point into that copy.
    auto* cardPart = card.GetComponent<ScenePart>();
    EXPECT_EQ(cardPart->other.Get(), &title);
    EXPECT_EQ(cardPart->peer.Get(), dotPart);
    ASSERT_EQ(cardPart->targets.size(), 2u);
    EXPECT_EQ(cardPart->targets[1].Get(), &Child(card, "Badge"));
    // The badge refers to its own transform, so even a self-reference has to be redirected to the
    // copy.
    EXPECT_EQ(Child(card2, "Badge").GetComponent<ScenePart>()->anchor.Get(),
              &Child(card2, "Badge").transform());
    EXPECT_EQ(Child(card2, "Badge").GetComponent<ScenePart>()->peer.Get(),
              Child(card2, "Badge/Dot").GetComponent<ScenePart>());

    GameObject* hidden = nullptr;
    // The roots list inactive objects as well, so Hidden can be found by name here.
    for (GameObject* root : world.roots())
        if (root->name() == "Hidden")
            hidden = root;
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(hidden->GetComponent<ScenePart>()->enabled());
    // Awake has not run on an inactive object, though its component exists and can be inspected.
    EXPECT_FALSE(hidden->GetComponent<ScenePart>()->awoke);
}

TEST_F(SceneFiles, AwakeSeesFieldsAndReferencesAlreadySet) {
    // The log is shared by all tests in the process; without this, front() below could be an entry
    // from an earlier one.
    SceneLog().clear();
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Main").Ok());
    auto* p = world.Find("Player")->GetComponent<ScenePart>();
    EXPECT_TRUE(p->awoke);
    EXPECT_EQ(p->awakeLabel, "player");
    EXPECT_EQ(p->awakeCount, 3);
    EXPECT_TRUE(p->awakePeer);
    EXPECT_TRUE(p->awakeOther);
    auto* dot = world.Find("Hud/Card/Badge/Dot")->GetComponent<ScenePart>();
    EXPECT_EQ(dot->awakeCount, 7) << "overrides are in before Awake";
    EXPECT_EQ(dot->awakeLabel, "card dot");
    // Awake and OnEnable at the load, Start on the next frame.
    EXPECT_EQ(SceneLog().front(), "Player.Awake");
    EXPECT_EQ(std::count(SceneLog().begin(), SceneLog().end(), "Player.Start"), 0);
    // Start is held back until a frame runs, so its count goes from 0 to 1 here.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(std::count(SceneLog().begin(), SceneLog().end(), "Player.Start"), 1);
}

// One failing scene and the pieces of text its error must contain, so that a content author can
// find the fault from the message alone.
struct BadCase {
    const char* scene;
    std::vector<const char*> mentions; // the file, the object path, the field or key
};

// GoogleTest finds this by its name and signature and prints the scene's name for a failed case
// instead of raw bytes.
void PrintTo(const BadCase& c, std::ostream* out) {
    *out << c.scene;
}

class BadScene : public SceneFiles, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadScene, FailsNamingFileAndObjectAndLeavesTheWorldAsItWas) {
    // Gives the world something to lose: the failed load must leave this scene active and its root
    // in place.
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Other").Ok());
    std::string error;
    // Loaded before the counting, so that a bad scene which nests Dot finds it cached and does not
    // raise the prototype count.
    ASSERT_TRUE(engine.resources().Load<Template>("UI/Dot", error)) << error;
    size_t objects = world.objectCount();
    size_t prototypes = engine.resources().prototypes().objectCount();
    // Drops the hooks of the good scene, so any entry found later was caused by the failed load.
    SceneLog().clear();

    Status status = engine.scenes().LoadSceneNow(GetParam().scene);
    ASSERT_FALSE(status.Ok());
    // Each piece is searched for separately, which leaves the wording between them free to change.
    for (const char* mention : GetParam().mentions)
        EXPECT_NE(status.error.find(mention), std::string::npos) << status.error << "\n  lacks: " << mention;
    EXPECT_EQ(world.objectCount(), objects);
    EXPECT_EQ(engine.resources().prototypes().objectCount(), prototypes);
    EXPECT_EQ(engine.scenes().activeSceneName(), "Other");
    EXPECT_NE(world.Find("OtherRoot"), nullptr);
    // The message is evaluated only if the check fails, when the log does have a first entry.
    EXPECT_TRUE(SceneLog().empty()) << "no hook ran: " << SceneLog().front();
}

// Covers syntax, types, fields, references, templates and names. The last case is refused for its
// name, although the path leads to a scene that exists.
INSTANTIATE_TEST_SUITE_P(
    Errors, BadScene,
    ::testing::Values(
        BadCase{"BadJson", {"Scenes/BadJson.scene.json", "bad JSON", "line"}},
        BadCase{"BadNumber", {"Scenes/BadNumber.scene.json", "number overflow", "line 3, column"}},
        BadCase{"BadType",
                {"Scenes/BadType.scene.json", "\"Root/Child\"", "unknown component type \"NoSuchType\""}},
        BadCase{"BadField",
                {"Scenes/BadField.scene.json", "\"Root/Child\"", "ScenePart", "no field \"colour\""}},
        BadCase{"BadKind",
                {"Scenes/BadKind.scene.json", "\"Root/Child\"", "field \"speed\"", "a number", "\"fast\""}},
        BadCase{"BadInt", {"Scenes/BadInt.scene.json", "\"Root\"", "field \"count\"", "an integer", "2.5"}},
        BadCase{"BadRef",
                {"Scenes/BadRef.scene.json", "\"Root\"", "field \"other\"", "no object \"Good/Nobody\""}},
        BadCase{"BadRefComponent",
                {"Scenes/BadRefComponent.scene.json", "\"Root\"", "field \"peer\"",
                 "\"Good\" has no SceneSwitcher"}},
        BadCase{"BadMissingTemplate",
                {"Scenes/BadMissingTemplate.scene.json", "\"Root/Slot\"", "UI/Missing.template.json"}},
        BadCase{
            "BadCycle",
            {"Scenes/BadCycle.scene.json", "\"Root/Loop\"", "cycle", "UI/CycleA -> UI/CycleB -> UI/CycleA"}},
        BadCase{"BadNested",
                {"Scenes/BadNested.scene.json", "\"Root/Slot\"", "UI/Broken.template.json",
                 "\"Broken/Inner\"", "field \"speed\""}},
        BadCase{"BadOverride", {"Scenes/BadOverride.scene.json", "\"Root/Slot\"", "no child \"Nope\""}},
        BadCase{"BadKey", {"Scenes/BadKey.scene.json", "\"Root/Child\"", "unknown key \"colour\""}},
        BadCase{"NoSuchScene", {"Scenes/NoSuchScene.scene.json"}},
        BadCase{"../Scenes/Other", {"not a plain scene name"}}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "../Scenes/Other" becomes "ScenesOther". Two scenes must not shrink to the same name.
        std::string name;
        for (char ch : std::string(info.param.scene))
            if (std::isalnum(static_cast<unsigned char>(ch)))
                name += ch;
        return name;
    });

TEST_F(SceneFiles, ARequestedLoadThatFailsIsLoggedAndKeepsTheScene) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Other").Ok());
    std::vector<std::string> errors;
    // Subscribed after the good load, and it keeps errors only, so exactly one entry is expected.
    engine.log().Subscribe([&](LogLevel level, const std::string& message) {
        if (level == LogLevel::Error)
            errors.push_back(message);
    });
    // This merely files the request; the load and its failure happen inside the Frame call below.
    engine.scenes().LoadScene("BadRef");
    engine.Frame(1.0f / 60);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Scenes/BadRef.scene.json"), std::string::npos) << errors[0];
    EXPECT_EQ(engine.scenes().activeSceneName(), "Other");
    EXPECT_NE(world.Find("OtherRoot"), nullptr);
    EXPECT_EQ(engine.contentFailure(), errors[0]) << "the run is told, so it does not wait for ever";
}

} // namespace
