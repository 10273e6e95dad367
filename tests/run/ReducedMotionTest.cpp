// What reducing flashing and motion changes: the lightning is a soft glow instead of the
// flickering bolt, a crash leaves the camera where it was, and the chest's rays stand still.
#include "BoatFixture.h"

#include "platform/object/Transform.h"
#include "quests/Chest.h"
#include "run/Generator.h"
#include "ui/Settings.h"

namespace {

// Runs each check twice, with reduced motion off and on, and expects opposite outcomes from the
// same steps. The parameter goes into the game's settings after booting, because the settings
// object is reached through the booted scene. Most checks compare a condition with the parameter,
// so a single line covers both modes.
class ReducedMotionTest : public BoatTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        Boot();
        scripts().set->reduceFlashing = GetParam();
    }
    bool reduced() const { return GetParam(); }
};

TEST_P(ReducedMotionTest, ACrashShakesAndThrowsBackTheCameraOnlyWithMotionOn) {
    StartRun();
    platform::Animator& camera = *pc().camAnim;
    const platform::Vec3 before = camera.transform().localPosition();
    Touch("Rock");
    ASSERT_FALSE(pc().live);
    EXPECT_EQ(camera.IsInState(0, "Back"), !reduced());
    Seconds(1);
    const platform::Vec3 after = camera.transform().localPosition();
    // Height is compared exactly: any shift left after a second counts as motion.
    EXPECT_EQ(after.y == before.y, reduced()) << before.y << " -> " << after.y;
}

TEST_P(ReducedMotionTest, LightningFlickersTheBoltOrGlowsSoftly) {
    StartRun();
    platform::Transform& gen = scripts().gen->transform();
    // The storm is laid from the generator's position, so that is moved to the boat first.
    gen.SetPosition(boat().position());
    scripts().gen->LayStorm();
    Seconds(0.2f);
    ASSERT_TRUE(pc().storm);
    Touch("EnterLightning");
    platform::Transform& storm = *pc().stormTransform;
    platform::Animator& anim = *storm.gameObject().GetComponent<platform::Animator>();
    EXPECT_TRUE(anim.IsInState(2, reduced() ? "Lightning Soft" : "Lightning"));
    Frames(2);
    EXPECT_EQ(storm.Find("Flash")->gameObject().activeSelf(), !reduced());
    EXPECT_EQ(storm.Find("Glow")->gameObject().activeSelf(), reduced());
    // With full motion the glow was never on; with reduced motion it must have gone out by now.
    Seconds(1.2f);
    EXPECT_FALSE(storm.Find("Glow")->gameObject().activeSelf()) << "the glow ends";
}

TEST_P(ReducedMotionTest, TheChestsRaysTurnOnlyWithMotionOn) {
    game::Chest& chest = *scripts().chest;
    chest.luckyChest = 1;
    chest.LuckyChestPanel();
    chest.TapToOpen();
    // Lets the opening play before the rays' angle is sampled twice, half a second apart.
    Seconds(1.5f);
    platform::Transform& rays = *chest.anim->transform().Find("Card/Glow");
    const float turned = rays.localRotation();
    Seconds(0.5f);
    EXPECT_EQ(rays.localRotation() == turned, reduced());
    EXPECT_EQ(chest.anim->IsInState(1, "Still"), reduced());
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Names the two runs Full and Reduced in the test output instead of
                             // by index.
                             return info.param ? std::string("Reduced") : std::string("Full");
                         });

} // namespace
