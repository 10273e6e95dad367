#include "Recorder.h"

#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

using namespace platform;
using test::Recorder;

namespace {

using Log = std::vector<std::string>;

// The view of a 540 x 960 screen through a camera of half height 5 at the origin:
// x in [-2.8125, 2.8125], y in [-5, 5].
class Visible : public ::testing::Test {
protected:
    void SetUp() override {
        Recorder::Log().clear();
        GameObject* cam = world.CreateObject("cam");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    Log& log() { return Recorder::Log(); }
    GameObject* Sprite(const char* name, Vec3 position) {
        GameObject* o = world.CreateObject(name);
        o->transform().SetPosition(position);
        o->AddComponent<SpriteRenderer>()->sprite = "coin";
        o->AddComponent<Recorder>();
        return o;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    Engine engine;
    World& world = engine.world();
};

TEST_F(Visible, NoticeOnceWhenASeenSpriteLeavesTheView) {
    GameObject* fish = Sprite("fish", {0, 0, 0});
    Frames(3);
    EXPECT_TRUE(fish->GetComponent<SpriteRenderer>()->isVisible());
    fish->transform().SetPosition({3.2f, 0, 0}); // half a unit wide: still reaches x = 2.7
    Frames(2);
    EXPECT_TRUE(log().empty()) << "partly in view is in view";
    fish->transform().SetPosition({3.4f, 0, 0});
    Frames(1);
    EXPECT_EQ(log(), (Log{"fish.invisible"}));
    EXPECT_FALSE(fish->GetComponent<SpriteRenderer>()->isVisible());
    Frames(10);
    EXPECT_EQ(log().size(), 1u) << "once per leaving";

    fish->transform().SetPosition({0, 4.9f, 0});
    Frames(1);
    fish->transform().SetPosition({0, -6, 0});
    engine.time().SetTimeScale(0); // the pass runs whatever the time scale
    Frames(1);
    EXPECT_EQ(log(), (Log{"fish.invisible", "fish.invisible"}));
}

TEST_F(Visible, NothingForSpritesNeverSeen) {
    GameObject* enemy = Sprite("enemy", {0, 12, 0});
    for (int i = 0; i < 30; ++i) {
        enemy->transform().TranslateWorld({0.5f, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(log().empty());

    // Disabled sprites are not drawn, so not seen; enabled again out of view, still never seen.
    GameObject* animal = Sprite("animal", {0, 0, 0});
    animal->GetComponent<SpriteRenderer>()->SetEnabled(false);
    Frames(2);
    animal->transform().SetPosition({0, 20, 0});
    Frames(2);
    animal->GetComponent<SpriteRenderer>()->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(log().empty());
}

TEST_F(Visible, EveryEnabledComponentHearsItAndDestroysRunAfter) {
    GameObject* enemy = Sprite("enemy", {0, 0, 0});
    Recorder* second = enemy->AddComponent<Recorder>();
    enemy->AddComponent<Recorder>()->SetEnabled(false);
    second->onInvisible = [this](Recorder& self) { world.Destroy(&self.gameObject()); };
    Ref<GameObject> ref = enemy;
    Frames(1);
    enemy->transform().SetPosition({0, -8, 0});
    Frames(1);
    EXPECT_EQ(log(), (Log{"enemy.invisible", "enemy.invisible"}));
    EXPECT_FALSE(ref) << "destroyed at the end of the frame in which it left";
}

TEST_F(Visible, SizeAndScaleMakeTheBounds) {
    GameObject* rock = Sprite("rock", {0, 7, 0});
    rock->GetComponent<SpriteRenderer>()->size = {1, 2};
    rock->transform().SetLocalScale({1, 2, 1}); // four units high: reaches down to y = 5
    Frames(1);
    EXPECT_TRUE(rock->GetComponent<SpriteRenderer>()->isVisible());
    Bounds2D b = rock->GetComponent<SpriteRenderer>()->bounds();
    EXPECT_FLOAT_EQ(b.min.y, 5);
    EXPECT_FLOAT_EQ(b.max.x, 0.5f);
}

} // namespace
