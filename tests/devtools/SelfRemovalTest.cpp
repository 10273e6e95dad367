// Effects end themselves: a spawned effect's clip destroys it, a reused one's clip hides it.
#include "devtools/DisableObject.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <ostream>

using namespace platform;

namespace {

class SelfRemoval : public ::testing::Test {
protected:
    void Seconds(float s) {
        // Adding a half rounds to the nearest whole frame, so float error cannot drop one: 0.45 s
        // gives 27 frames and 0.1 s gives 6.
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5f); i < n; ++i)
            engine.Frame(1.0f / 60);
    }
    TestEngine engine;
};

struct EffectCase {
    const char* path;
    float seconds; // the length of the effect's clip
};

// GoogleTest finds this overload by argument type and names the case by its path, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const EffectCase& c, std::ostream* os) {
    *os << c.path;
}

class SpawnedEffect : public SelfRemoval, public ::testing::WithParamInterface<EffectCase> {};

TEST_P(SpawnedEffect, IsDestroyedWhenItsClipEnds) {
    const EffectCase c = GetParam();
    std::string error;
    AssetRef<Template> effect = engine.resources().Load<Template>(c.path, error);
    ASSERT_NE(effect, nullptr) << error;
    // A Ref turns false once its object is destroyed, so it can still be asked afterwards, when a
    // plain pointer would dangle.
    Ref<GameObject> copy = Instantiate(effect);
    ASSERT_TRUE(copy);
    // The two waits straddle the end of the clip: for 0.8 s, 45 frames reach 0.75 s and 6 more
    // reach 0.85 s.
    Seconds(c.seconds - 0.05f);
    ASSERT_TRUE(copy) << "still playing";
    EXPECT_TRUE(copy->activeSelf());
    Seconds(0.1f);
    EXPECT_FALSE(copy) << "gone, not left behind inactive";
}

INSTANTIATE_TEST_SUITE_P(Effects, SpawnedEffect,
                         ::testing::Values(EffectCase{"Effects/WaterExplosion", 0.8f},
                                           EffectCase{"Effects/FireExplosion", 0.8f},
                                           EffectCase{"Effects/Star", 0.8f},
                                           EffectCase{"Effects/Celebration", 3.0f}));

TEST_F(SelfRemoval, AReusedSplashHidesItselfAndPlaysAgainWhenShown) {
    GameObject* splash = engine.world().CreateObject("Splash");
    auto* anim = splash->AddComponent<Animator>();
    anim->SetController(engine.resources().Load<AnimatorController>("Effects/Splash"));
    splash->AddComponent<game::DisableObject>();
    Ref<GameObject> kept = splash;
    // The second round shows that a splash that hid itself can be shown and played again, and
    // hides itself once more.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        splash->SetActive(true);
        anim->Play("Splash", 0, 0);
        Seconds(0.45f);
        EXPECT_TRUE(splash->activeSelf());
        Seconds(0.1f);
        EXPECT_FALSE(splash->activeSelf());
        EXPECT_TRUE(kept) << "hidden, not destroyed";
    }
}

} // namespace
