/*
 * Moves sprites and the camera about, runs whole engine frames, and checks which sprites then
 * count as in view and which objects were told that they left it. A change of position, size or
 * enabled state is judged by the pass of a later frame, so each step sets the scene, runs frames,
 * and only then reads isVisible() or the log. The log is static and gathers the entries of every
 * Recorder as "name.invisible". A notice needs an earlier frame in which the sprite was seen.
 */
#include "Recorder.h"

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Visibility.h"
#include "platform/time/Time.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <vector>

using namespace platform;
using test::Recorder;

namespace {

using Log = std::vector<std::string>;

// The view of a 540 x 960 screen through a camera of half height 5 at the origin:
// x in [-2.8125, 2.8125], y in [-5, 5].
class Visible : public ::testing::Test {
protected:
    void SetUp() override {
        // The log outlives a single test, so entries left by the previous one would break the
        // exact comparisons below.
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
    // Must stay declared before world, whose initializer calls into the engine.
    TestEngine engine;
    World& world = engine.world();
};

// The sprite is one unit wide and the right edge of the view is x = 2.8125. At x = 3.2 its left
// edge is 2.7, still inside; at 3.4 it is 2.9, outside.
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

    // The fish has to be seen again for a frame before a second leaving can count. At y = 4.9 its
    // lower edge is 4.4, inside the view; at y = -6 its upper edge is -5.5, below it.
    fish->transform().SetPosition({0, 4.9f, 0});
    Frames(1);
    fish->transform().SetPosition({0, -6, 0});
    engine.time().SetTimeScale(0); // the pass runs whatever the time scale
    Frames(1);
    EXPECT_EQ(log(), (Log{"fish.invisible", "fish.invisible"}));
}

TEST_F(Visible, NothingForSpritesNeverSeen) {
    // Moves sideways from x = 0 to 15 at y = 12, so its lower edge stays at 11.5, above the view's
    // top at 5.
    GameObject* enemy = Sprite("enemy", {0, 12, 0});
    for (int i = 0; i < 30; ++i) {
        enemy->transform().TranslateWorld({0.5f, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(log().empty());

    // Disabled sprites are not drawn, so not seen; enabled again out of view, still never seen.
    GameObject* animal = Sprite("animal", {0, 0, 0});
    // Must come before the first frame: enabled at the origin, the animal would be seen, and
    // moving it away would log a notice.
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
    // Together with the recorder added by Sprite() the enemy now carries three, the last of them
    // disabled, so two entries are expected.
    Recorder* second = enemy->AddComponent<Recorder>();
    enemy->AddComponent<Recorder>()->SetEnabled(false);
    // Destroys the object from inside the notice. Both enabled recorders must still log, and the
    // reference turns false once the frame is over.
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
    rock->GetComponent<SpriteRenderer>()->SetSize({1, 2});
    // Height 2 times scale 2 gives 4, so the rock spans y = 5 to 9 around its centre at 7. Its
    // lower edge only touches the view's top, and that counts as in view.
    rock->transform().SetLocalScale({1, 2, 1}); // four units high: reaches down to y = 5
    Frames(1);
    EXPECT_TRUE(rock->GetComponent<SpriteRenderer>()->isVisible());
    Bounds2D b = rock->GetComponent<SpriteRenderer>()->bounds();
    EXPECT_FLOAT_EQ(b.min.y, 5);
    EXPECT_FLOAT_EQ(b.max.x, 0.5f);
}

TEST_F(Visible, APassTestsOnlyWhatMovedOrLiesNearTheView) {
    std::vector<GameObject*> far;
    for (int i = 0; i < 1000; ++i) { // a row of rocks up to y = 1000, one per unit
        GameObject* rock = world.CreateObject("rock");
        // Rock i starts at y = 10 + i, which gives the indices used below: far[500] at 510,
        // far[290] at 300.
        rock->transform().SetPosition({0, 10.0f + i, 0});
        rock->AddComponent<SpriteRenderer>();
        far.push_back(rock);
    }
    Sprite("fish", {0, 0, 0});
    // The count is read after the second frame, so the bound says nothing about the pass that
    // first meets the thousand rocks.
    Frames(2);
    Visibility& pass = engine.visibility();
    EXPECT_LT(pass.lastTested(), 20u) << "the rocks far up the row are not looked at";

    far[500]->transform().SetPosition({0, 1, 0}); // one comes into the view from afar
    Frames(1);
    EXPECT_TRUE(far[500]->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_LT(pass.lastTested(), 20u);

    // The camera travels up the row: what it passes is seen, then left behind.
    GameObject* cam = world.FindWithTag("MainCamera");
    // The view ends at y 295 to 305. That holds far[290] at 300, has left far[100] at 110 behind,
    // and never came near far[400] at 410.
    for (int y = 0; y <= 300; ++y) {
        cam->transform().SetPosition({0, static_cast<float>(y), -10});
        Frames(1);
        EXPECT_LT(pass.lastTested(), 40u) << "at y " << y;
    }
    EXPECT_TRUE(far[290]->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_FALSE(far[100]->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_FALSE(far[400]->GetComponent<SpriteRenderer>()->isVisible()) << "never reached";
}

TEST_F(Visible, AParentsMoveAndAChangeOfSizeAreSeen) {
    GameObject* school = world.CreateObject("school");
    school->transform().SetPosition({0, 40, 0});
    // The fish's own transform is never set in this test; only its parent moves, and the pass must
    // notice that.
    GameObject* fish = world.CreateObject("fish", &school->transform());
    auto* sprite = fish->AddComponent<SpriteRenderer>();
    fish->AddComponent<test::Recorder>();
    Frames(2);
    EXPECT_FALSE(sprite->isVisible());
    school->transform().SetPosition({0, 0, 0}); // the child comes along
    Frames(1);
    EXPECT_TRUE(sprite->isVisible());
    school->transform().SetPosition({0, 6, 0}); // the fish's lower edge at 5.5: out of view
    Frames(1);
    EXPECT_EQ(log(), (Log{"fish.invisible"}));
    // Height 3 around y = 6 reaches from 4.5 to 7.5. Nothing moves here, so the size alone must
    // bring the sprite back into view.
    sprite->SetSize({1, 3}); // reaches down to 4.5 again
    Frames(1);
    EXPECT_TRUE(sprite->isVisible());
}

TEST_F(Visible, TwoRenderersOnOneObjectAreBothFollowed) {
    GameObject* boat = Sprite("boat", {0, 20, 0});
    // A second renderer on the same object; GetComponent<SpriteRenderer>() keeps returning the one
    // that Sprite() added.
    auto* sail = boat->AddComponent<SpriteRenderer>();
    Frames(1);
    boat->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(boat->GetComponent<SpriteRenderer>()->isVisible());
    EXPECT_TRUE(sail->isVisible());
    boat->GetComponent<SpriteRenderer>()->SetEnabled(false); // the first gives up the watch
    boat->transform().SetPosition({0, 20, 0});
    Frames(1);
    EXPECT_FALSE(sail->isVisible());
    // The boat has one recorder, and disabling one renderer in the same frame as the move adds no
    // second entry.
    EXPECT_EQ(log(), (Log{"boat.invisible"}));
}

} // namespace
