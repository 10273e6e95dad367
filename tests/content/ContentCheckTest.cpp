// Loads every content file under assets/ and resolves what it names: references, templates,
// clips, controllers, sprites, and the operations that buttons and animation events call.

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/system/Result.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace platform;
namespace fs = std::filesystem;

namespace {

const fs::path kAssets = MARLUNE_ASSETS_DIR;

// Resource paths of every file under assets/ with this suffix ("UI/Card" for UI/Card.template.json).
std::vector<std::string> PathsWith(const std::string& suffix, const fs::path& under = kAssets) {
    std::vector<std::string> paths;
    for (const auto& entry : fs::recursive_directory_iterator(under)) {
        // Taken relative to `under` and with forward slashes on every platform, so the result has
        // the form that resource paths use.
        std::string rel = fs::relative(entry.path(), under).generic_string();
        // The name must be longer than the suffix: this keeps the subtraction below from going
        // under zero and skips a file called just ".wav". "UI/Card.template.json" has 21
        // characters and its suffix 14, so the first 7, "UI/Card", remain.
        if (entry.is_regular_file() && rel.size() > suffix.size() &&
            rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
            paths.push_back(rel.substr(0, rel.size() - suffix.size()));
    }
    // A directory is walked in no fixed order; sorting makes the tests load files, and report
    // failures, in the same order everywhere.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// An empty name passes, because a renderer or image may have no sprite set.
bool SpriteExists(const std::string& name) {
    return name.empty() || fs::exists(kAssets / "art" / (name + ".svg"));
}

// Checks what a live tree names: sprites, button bindings and animation event operations.
void CheckTree(const GameObject& root, const std::string& where) {
    // The checks in here are EXPECTs, so one pass reports every bad name in the tree instead of
    // stopping at the first.
    std::vector<SpriteRenderer*> sprites;
    root.GetComponentsInChildren(sprites, true);
    for (SpriteRenderer* s : sprites)
        EXPECT_TRUE(SpriteExists(s->sprite))
            << where << ": " << s->gameObject().name() << ": no sprite " << s->sprite;
    std::vector<Image*> images;
    root.GetComponentsInChildren(images, true);
    for (Image* i : images)
        EXPECT_TRUE(SpriteExists(i->sprite))
            << where << ": " << i->gameObject().name() << ": no sprite " << i->sprite;
    std::vector<Button*> buttons;
    root.GetComponentsInChildren(buttons, true);
    for (Button* b : buttons) {
        std::string error;
        EXPECT_TRUE(b->CheckBinding(error))
            << where << ": button " << b->gameObject().name() << ": " << error;
    }
    std::vector<Animator*> animators;
    root.GetComponentsInChildren(animators, true);
    for (Animator* a : animators) {
        // An animator without a controller has no states, and so no events to resolve.
        if (!a->controller())
            continue;
        for (const AnimatorLayer& layer : a->controller()->layers)
            for (const AnimatorState& state : layer.states) {
                // A state may have no clip; it then has no events either.
                if (!state.clip)
                    continue;
                for (const AnimationEvent& event : state.clip->events) {
                    bool found = false;
                    // The operation must belong to a component on the animator's own object; one
                    // on a child or parent does not count. One match is enough, however many
                    // components there are.
                    for (const auto& c : a->gameObject().components())
                        found = found || c->GetType().FindOperation(event.operation);
                    EXPECT_TRUE(found)
                        << where << ": animator of " << a->gameObject().name() << ", state " << state.name
                        << ": no component has the operation " << event.operation;
                }
            }
    }
}

TEST(Content, EverySceneLoadsAndResolves) {
    // Searched from Scenes itself, so the names come out as the scene manager takes them,
    // "Marlune" and not "Scenes/Marlune".
    auto scenes = PathsWith(".scene.json", kAssets / "Scenes");
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(scenes.empty());
    for (const std::string& name : scenes) {
        // A new engine for each scene, so that no object kept from one scene is checked under the
        // name of the next.
        TestEngine engine;
        Status loaded = engine.scenes().LoadSceneNow(name);
        ASSERT_TRUE(loaded.Ok()) << loaded.error;
        for (GameObject* root : engine.world().roots())
            CheckTree(*root, "scene " + name);
    }
}

TEST(Content, EveryTemplateControllerClipAndSoundLoads) {
    TestEngine engine;
    for (const std::string& path : PathsWith(".template.json")) {
        std::string error;
        auto t = engine.resources().Load<Template>(path, error);
        // This must be an ASSERT, since the prototype is used on the next line. The loads further
        // down only need EXPECT, because nothing uses their result.
        ASSERT_TRUE(t) << error;
        CheckTree(*t->prototype(), "template " + path);
    }
    for (const std::string& path : PathsWith(".controller.json")) {
        std::string error;
        EXPECT_TRUE(engine.resources().Load<AnimatorController>(path, error)) << error;
    }
    for (const std::string& path : PathsWith(".anim.json")) {
        std::string error;
        EXPECT_TRUE(engine.resources().Load<AnimationClip>(path, error)) << error;
    }
    // Sounds are listed from the generated directory, not from assets/. The search starts inside
    // "sounds", so that part is left out of the path: sounds/Music/Clips/4.wav is loaded as
    // "Music/Clips/4".
    for (const std::string& path : PathsWith(".wav", fs::path(MARLUNE_GENERATED_DIR) / "sounds")) {
        std::string error;
        EXPECT_TRUE(engine.resources().Load<AudioClip>(path, error)) << error;
    }
}

TEST(Content, EverySegmentMapLoadsAsATemplate) {
    TestEngine engine;
    auto maps = PathsWith(".segment.txt");
    // The count catches a map added beyond number 70, which the loop would not visit, while the
    // loop catches a gap in the numbering.
    EXPECT_EQ(maps.size(), 70u);
    for (int n = 1; n <= 70; ++n) {
        std::string error;
        // A segment's text map is loaded as a Template, by its number alone: "Segments/12" stands
        // for Segments/12.segment.txt.
        auto segment = engine.resources().Load<Template>("Segments/" + std::to_string(n), error);
        ASSERT_TRUE(segment) << error;
        CheckTree(*segment->prototype(), "segment " + std::to_string(n));
    }
}

TEST(Content, TheGameSoundsAndTracksAreWhereTheGameLoadsThem) {
    TestEngine engine;
    std::string error;
    // These paths are written out and not searched for. The tests above load only the files they
    // find, so a file that was renamed or deleted would go unnoticed there.
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(engine.resources().Load<AudioClip>("Music/Clips/" + std::to_string(n), error)) << error;
    EXPECT_TRUE(engine.resources().Load<AnimatorController>("Music/Animations/Music", error)) << error;
    EXPECT_TRUE(engine.resources().Load<Template>("Jackpot", error)) << error;
}

} // namespace
