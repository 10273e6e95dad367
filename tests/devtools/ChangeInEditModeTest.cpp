// The enemy restructuring tool on a fixture template: enemies regrouped under "Waves" with their
// own animator, other things untouched, nothing done twice; and the written template loads back
// the same.
#include "devtools/ChangeInEditMode.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/scene/TemplateWriter.h"
#include "run/Enemy.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace platform;
using game::ChangeInEditMode;

namespace {

// The macro has to be a string literal, since the path is formed by joining adjacent literals.
const char* kFixtures = MARLUNE_TESTS_DIR "/devtools/fixtures";

// A null transform gives an empty list, so a path that Find did not resolve shows up as a plain
// mismatch of names and not as a crash.
std::vector<std::string> ChildNames(const Transform* t) {
    std::vector<std::string> names;
    for (int i = 0; t && i < t->childCount(); ++i)
        names.push_back(t->GetChild(i)->gameObject().name());
    return names;
}

class Restructure : public ::testing::Test {
protected:
    Restructure() { engine.resources().SetRootDirectory(kFixtures); }

    // Returns null after recording the load error. A fatal assertion cannot be used in a function
    // that returns a value, so each caller asserts on the result before using it.
    GameObject* Enemies() {
        std::string error;
        auto enemies = engine.resources().Load<Template>("Fixtures/Enemies", error);
        EXPECT_TRUE(enemies) << error;
        return enemies ? Instantiate(enemies) : nullptr;
    }
    AssetRef<AnimatorController> Waves() {
        return engine.resources().Load<AnimatorController>("Fixtures/Waves");
    }
    // Checks one regrouped enemy's body.
    void ExpectRegrouped(GameObject& root, const char* enemy, std::vector<std::string> grouped,
                         std::vector<std::string> after) {
        // A fatal assertion below leaves only this helper and the calling test goes on; the trace
        // adds the enemy's name to each failure.
        SCOPED_TRACE(enemy);
        Transform* body = root.transform().Find(std::string(enemy) + "/Body");
        ASSERT_NE(body, nullptr);
        // The new group comes first and the children left out of it follow in their old order:
        // Waves, Flag for the boat, and Waves alone for the shark, whose three children all moved.
        std::vector<std::string> children{"Waves"};
        children.insert(children.end(), after.begin(), after.end());
        EXPECT_EQ(ChildNames(body), children);
        Transform* waves = body->GetChild(0);
        EXPECT_EQ(ChildNames(waves), grouped);
        // With no offset and a scale of 1, the group does not shift or resize what is put under
        // it.
        EXPECT_EQ(waves->localPosition(), Vec3{});
        EXPECT_EQ(waves->localScale(), (Vec3{1, 1, 1}));
        auto* animator = body->gameObject().GetComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->controller(), Waves());
        // The enemy has to refer to the animator on its own body, the one that now holds the
        // controller.
        EXPECT_EQ(body->gameObject().GetComponent<game::Enemy>()->anim.Get(), animator);
    }

    TestEngine engine;
};

TEST_F(Restructure, GroupsTheFirstThreeChildrenOfEachEnemysBodyUnderANewFirstChildWaves) {
    GameObject* root = Enemies();
    ASSERT_NE(root, nullptr);
    // The world position is taken before the tool runs, because the path to Foam changes with the
    // regrouping and its local position alone would not prove that it stayed in place.
    Vec3 foam = root->transform().Find("Enemy Boat/Body/Foam")->position();
    auto* tool = root->AddComponent<ChangeInEditMode>();
    tool->anim = Waves();
    engine.Frame(1.0f / 60); // it works every frame

    ExpectRegrouped(*root, "Enemy Boat", {"Hull", "Wake", "Foam"}, {"Flag"});
    ExpectRegrouped(*root, "Shark Enemy", {"Fin", "Tail", "Ripple"}, {});
    EXPECT_EQ(root->transform().Find("Enemy Boat/Body/Waves/Foam")->position(), foam) << "kept where it was";
    // Rock also has a Body with three children, so this shows that the shape of the tree alone
    // does not make something an enemy.
    EXPECT_EQ(ChildNames(root->transform().Find("Rock/Body")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(root->transform().Find("Rock/Body")->gameObject().GetComponent<Animator>(), nullptr);

    // Both ways of running the tool are repeated, a frame and a direct call; a second pass must
    // not wrap Waves in another Waves.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(tool->Restructure(), 0) << "enemies done once are left alone";
    ExpectRegrouped(*root, "Enemy Boat", {"Hull", "Wake", "Foam"}, {"Flag"});
}

TEST_F(Restructure, TheWrittenTemplateLoadsBackRegrouped) {
    GameObject* root = Enemies();
    ASSERT_NE(root, nullptr);
    auto* tool = root->AddComponent<ChangeInEditMode>();
    tool->anim = Waves();
    // Called directly, without a frame, to read the count: the boat and the shark, not the rock.
    EXPECT_EQ(tool->Restructure(), 2);
    // The tool goes before the tree is written, so that it does not end up in the template, and at
    // once, because the writing follows without a frame between.
    engine.world().DestroyImmediate(tool);
    std::vector<std::string> warnings;
    std::string text = WriteTemplateFile(*root, warnings);
    EXPECT_TRUE(warnings.empty());

    auto dir = std::filesystem::temp_directory_path() / ("marlune-restructure-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Fixtures");
    // The reader's resource root is the temporary directory, so the controller the animators use
    // has to lie there under the same relative path.
    std::filesystem::copy_file(std::filesystem::path(kFixtures) / "Fixtures/Waves.controller.json",
                               dir / "Fixtures/Waves.controller.json");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(dir / "Fixtures/Out.template.json") << text;
    // A second engine with its own resources loads the text from disk, independent of the objects
    // still alive in the first.
    TestEngine reader;
    reader.resources().SetRootDirectory(dir.string());
    std::string error;
    auto written = reader.resources().Load<Template>("Fixtures/Out", error);
    ASSERT_TRUE(written) << error << "\n" << text;
    const GameObject& copy = *written->prototype();
    EXPECT_EQ(ChildNames(copy.transform().Find("Enemy Boat/Body")),
              (std::vector<std::string>{"Waves", "Flag"}));
    EXPECT_EQ(ChildNames(copy.transform().Find("Enemy Boat/Body/Waves")),
              (std::vector<std::string>{"Hull", "Wake", "Foam"}));
    const Transform* foam = copy.transform().Find("Enemy Boat/Body/Waves/Foam");
    ASSERT_NE(foam, nullptr);
    EXPECT_EQ(foam->localScale(), (Vec3{0.8f, 0.8f, 1}));
    const GameObject& body = copy.transform().Find("Shark Enemy/Body")->gameObject();
    // Speed, tag and scale were not touched by the tool; they show that the writer carries
    // ordinary values through as well.
    auto* enemy = body.GetComponent<game::Enemy>();
    ASSERT_NE(enemy, nullptr);
    EXPECT_FLOAT_EQ(enemy->speedMultiplier, 0.8f);
    EXPECT_EQ(enemy->anim.Get(), body.GetComponent<Animator>()) << "the reference is kept inside the tree";
    EXPECT_EQ(body.tag(), "Enemy");
    std::filesystem::remove_all(dir);
}

} // namespace
