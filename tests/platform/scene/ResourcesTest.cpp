/*
 * Checks how the engine's resources find, load, cache and instantiate assets. The fixture points a
 * fresh engine at the scene fixtures, and each test then loads templates, or Note assets through
 * loaders it registers itself. Templates are built once as prototypes in a world of their own, and
 * copies are made from them into the game world. Several tests count objects or loader calls
 * before and after, to prove that work is not repeated and that failures leave nothing behind.
 */
#include "Parts.h"

#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/system/Log.h"
#include "platform/system/Result.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

using namespace platform;
using test::ScenePart;

namespace {

const char* kFixtures = MARLUNE_TESTS_DIR "/platform/scene/fixtures";

// A minimal asset type with no loader of its own, so each test decides which file endings feed it
// and can count the loads.
struct Note : Asset {
    std::string text;
};

class Resource : public ::testing::Test {
protected:
    Resource() { engine.resources().SetRootDirectory(kFixtures); }

    // Repeated calls go through the cache, so they hand back the same template. A failed load is
    // reported here, but the caller must still check for null.
    AssetRef<Template> Card() {
        std::string error;
        AssetRef<Template> card = engine.resources().Load<Template>("UI/Card", error);
        EXPECT_NE(card, nullptr) << error;
        return card;
    }

    TestEngine engine;
    // Bound to the engine's world, so it must stay declared after engine: members are initialised
    // in order of declaration.
    World& world = engine.world();
};

TEST_F(Resource, InstantiatedCopiesReferToThemselvesAndThePrototypeNeverRuns) {
    AssetRef<Template> card = Card();
    ASSERT_NE(card, nullptr);
    GameObject* parent = world.CreateObject("Hud");
    parent->transform().SetLocalPosition({10, 0, 0});
    Vec3 at{3, 4, 0};
    // The first copy has no parent and is placed at the given position; the second gets a parent
    // and no position, so it lands on the parent at (10, 0, 0).
    GameObject* a = Instantiate(card, nullptr, &at);
    GameObject* b = Instantiate(card, &parent->transform());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(&a->world(), &world);
    EXPECT_EQ(a->transform().position(), at);
    EXPECT_EQ(b->transform().parent(), &parent->transform());
    EXPECT_EQ(b->transform().position(), (Vec3{10, 0, 0}));

    for (GameObject* copy : {a, b}) {
        auto* part = copy->GetComponent<ScenePart>();
        Transform* title = copy->transform().Find("Title");
        Transform* dot = copy->transform().Find("Badge/Dot");
        ASSERT_TRUE(part && title && dot);
        // References are compared by address: a copy still pointing at the prototype's title, or
        // at the other copy's, would fail.
        EXPECT_EQ(part->other.Get(), &title->gameObject());
        EXPECT_EQ(part->peer.Get(), dot->gameObject().GetComponent<ScenePart>());
        EXPECT_EQ(part->targets[0].Get(), &title->gameObject());
        EXPECT_TRUE(part->awoke) << "a copy awakes at once";
        EXPECT_EQ(part->awakePeer, true);
    }
    GameObject* prototype = card->prototype();
    ASSERT_NE(prototype, nullptr);
    auto* protoPart = prototype->GetComponent<ScenePart>();
    EXPECT_FALSE(protoPart->awoke);
    EXPECT_FALSE(prototype->activeInHierarchy());
    // The prototype's own reference stays inside the prototype world, so making copies has not
    // redirected it.
    EXPECT_EQ(&protoPart->other->world(), &engine.resources().prototypes());
    EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST_F(Resource, TheCacheReturnsTheSameAssetForTheSamePath) {
    AssetRef<Template> card = Card();
    EXPECT_EQ(Card(), card);
    // Counted once Card is loaded: the scene below uses the same template, and a second build
    // would raise the number.
    size_t prototypes = engine.resources().prototypes().objectCount();
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Main").Ok());
    EXPECT_EQ(world.Find("Player")->GetComponent<ScenePart>()->spawn, card);
    EXPECT_EQ(engine.resources().prototypes().objectCount(), prototypes) << "nothing was built twice";

    int loads = 0;
    // The lambda keeps a reference to loads, so the counter shows whether a request reached the
    // loader or was answered from the cache.
    engine.resources().RegisterLoader<Note>(".txt", [&](Resources&, const AssetFile& file, std::string&) {
        ++loads;
        auto note = std::make_shared<Note>();
        note->text = file.contents;
        return note;
    });
    std::string error;
    AssetRef<Note> hello = engine.resources().Load<Note>("Notes/Hello", error);
    ASSERT_NE(hello, nullptr) << error;
    EXPECT_EQ(hello->text, "hello\n");
    EXPECT_EQ(hello->path, "Notes/Hello");
    EXPECT_EQ(engine.resources().Load<Note>("Notes/Hello", error), hello);
    EXPECT_EQ(loads, 1);
    // The lookup by runtime type must share the cache with the typed one, hence the same pointer.
    EXPECT_EQ(engine.resources().LoadAsset(typeid(Note), "Notes/Hello", error), hello)
        << "asset fields load here";
}

// What the build makes is found in the generated tree; the content tree wins where both hold a file.
TEST_F(Resource, FilesMissingFromTheContentRootAreReadFromTheGeneratedRoot) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path generated =
        fs::temp_directory_path() / ("marlune_generated_" + std::to_string(::getpid()));
    fs::create_directories(generated / "Notes");
    std::ofstream(generated / "Notes" / "Made.txt") << "made";
    // The content root holds a file of this name too, and reading it below must give "hello", not
    // "shadowed".
    std::ofstream(generated / "Notes" / "Hello.txt") << "shadowed";
    Resources& resources = engine.resources();
    resources.SetGeneratedDirectory(generated.string());

    std::string text, error;
    EXPECT_TRUE(resources.FileExists("Notes/Made.txt"));
    ASSERT_TRUE(resources.ReadFile("Notes/Made.txt", text, error)) << error;
    EXPECT_EQ(text, "made");
    ASSERT_TRUE(resources.ReadFile("Notes/Hello.txt", text, error)) << error;
    EXPECT_EQ(text, "hello\n");
    EXPECT_FALSE(resources.ReadFile("Notes/Nowhere.txt", text, error));
    EXPECT_NE(error.find("Notes/Nowhere.txt"), std::string::npos) << error;
    // Seen from the generated root this path leads back to a file that exists, so the refusal
    // comes from the ".." and not from a missing file.
    EXPECT_FALSE(resources.ReadFile("../" + generated.filename().string() + "/Notes/Made.txt", text, error))
        << "a path still may not climb out of either root";

    resources.SetGeneratedDirectory("");
    EXPECT_FALSE(resources.FileExists("Notes/Made.txt")) << "no generated root: only the content root";
    fs::remove_all(generated);
}

TEST_F(Resource, ATypeFromSeveralFileKindsLoadsTheFirstKindWhoseFileExists) {
    // Builds a loader that puts its own kind in front of the contents, so the resulting text tells
    // which loader ran.
    auto loader = [](std::string kind) {
        return [kind](Resources&, const AssetFile& file, std::string&) {
            auto note = std::make_shared<Note>();
            note->text = kind + ":" + file.contents;
            return note;
        };
    };
    engine.resources().RegisterLoader<Note>(".txt", loader("old"));
    engine.resources().RegisterLoader<Note>(".note", loader("note"));
    // Registering an ending again swaps the loader but keeps its place: the message below still
    // names .txt before .note.
    engine.resources().RegisterLoader<Note>(".txt", loader("text")); // replaces the first
    std::string error;
    AssetRef<Note> hello = engine.resources().Load<Note>("Notes/Hello", error);
    AssetRef<Note> other = engine.resources().Load<Note>("Notes/Other", error);
    ASSERT_TRUE(hello && other) << error;
    EXPECT_EQ(hello->text, "text:hello\n");
    // Other is read by the second loader, because no .txt file of that name exists.
    EXPECT_EQ(other->text, "note:other\n");
    EXPECT_EQ(engine.resources().Load<Note>("Notes/Missing", error), nullptr);
    EXPECT_NE(error.find("Notes/Missing.txt or Notes/Missing.note"), std::string::npos) << error;
}

TEST_F(Resource, BadPathsAndMissingFilesFailWithAMessage) {
    int loads = 0;
    engine.resources().RegisterLoader<Note>(".txt", [&](Resources&, const AssetFile&, std::string&) {
        ++loads;
        return std::make_shared<Note>();
    });
    struct Case {
        const char* path;
        const char* mention;
    };
    // The second path would resolve to a real fixture, yet it is refused for its form, as are
    // absolute paths and doubled slashes.
    for (Case c : {Case{"Notes/Missing", "Notes/Missing.txt"}, Case{"../fixtures/Notes/Hello", "relative"},
                   Case{"/etc/hostname", "relative"}, Case{"Notes//Hello", "relative"}, Case{"", "empty"}}) {
        std::string error;
        EXPECT_EQ(engine.resources().Load<Note>(c.path, error), nullptr) << c.path;
        EXPECT_NE(error.find(c.mention), std::string::npos) << c.path << ": " << error;
    }
    // All five were turned away before a loader was called.
    EXPECT_EQ(loads, 0);
    std::string error;
    // The file is there, but no loader is registered for the base type itself.
    EXPECT_EQ(engine.resources().Load<Asset>("Notes/Hello", error), nullptr);
    EXPECT_NE(error.find("no loader"), std::string::npos) << error;
}

// A failure is told once per path, however often the game asks again: a missing file as a
// warning, a broken one as an error that also ends the run.
TEST_F(Resource, AFailedLoadIsRememberedAndLoggedOnce) {
    std::vector<std::pair<LogLevel, std::string>> logged;
    engine.log().Subscribe(
        [&](LogLevel level, const std::string& message) { logged.emplace_back(level, message); });
    // Six requests over two paths must leave two log entries, both from the first round and in the
    // order asked.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(engine.resources().Load<Template>("UI/Missing"), nullptr);
        EXPECT_EQ(engine.resources().Load<Template>("UI/Broken"), nullptr);
    }
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].first, LogLevel::Warning);
    EXPECT_NE(logged[0].second.find("UI/Missing.template.json"), std::string::npos) << logged[0].second;
    EXPECT_EQ(logged[1].first, LogLevel::Error);
    EXPECT_NE(logged[1].second.find("UI/Broken.template.json"), std::string::npos) << logged[1].second;
    EXPECT_EQ(engine.contentFailure(), logged[1].second) << "only the broken file ends the run";
    std::string error;
    // This form hands the message back through the string, and it must match the logged one word
    // for word.
    EXPECT_EQ(engine.resources().Load<Template>("UI/Broken", error), nullptr);
    EXPECT_EQ(error, logged[1].second) << "the same message, without reading again";
}

TEST_F(Resource, ABrokenTemplateLeavesNothingInThePrototypeWorld) {
    // Broken fails on its content and CycleA by nesting itself through another template. Either
    // may have built some objects by then, so the count must return to this value.
    size_t before = engine.resources().prototypes().objectCount();
    for (const char* path : {"UI/Broken", "UI/CycleA"}) {
        std::string error;
        EXPECT_EQ(engine.resources().Load<Template>(path, error), nullptr);
        EXPECT_NE(error.find(std::string(path) + ".template.json"), std::string::npos) << error;
        EXPECT_EQ(engine.resources().prototypes().objectCount(), before) << path;
    }
    // A remembered failure does not count as a cached asset.
    EXPECT_EQ(engine.resources().cachedCount(), 0u);
}

} // namespace
