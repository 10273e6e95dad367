// Crashes, the continue offer's countdown, the end of the run and rebirth.
#include "BoatFixture.h"

#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "run/Enemy.h"
#include "run/SaveMe.h"
#include "ui/Panels.h"
#include "ui/Pause.h"
#include "ui/Players.h"

using namespace platform;

namespace {

class DeathTest : public BoatTest {
protected:
    // A hazard tagged `tag` placed on the boat; one physics step delivers the contact.
    void Crash(const char* tag) {
        GameObject* thing = engine.world().CreateObject(tag);
        thing->SetTag(tag);
        thing->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        // Both shapes already overlap when the step runs, so a single step is enough.
        thing->transform().SetPosition(boat().position());
        Steps(1);
        // A failed assertion here returns from this helper only; the calling test carries on.
        ASSERT_FALSE(pc().live) << tag << " did not crash the boat";
    }
    game::SaveMe& saveMe() { return *scripts().saveMe; }
    game::Panels& panels() { return *scripts().panels; }
    // A panel that does not exist counts as closed.
    bool Open(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
    Button& pauseButton() { return *scripts().pause->pauseButton; }
    // A released enemy sailing at `speed` units per second, 4 units ahead in the left lane.
    game::Enemy& Raider(float speed) {
        GameObject* raider = engine.world().CreateObject("Raider");
        raider->transform().SetPosition(boat().position() + Vec3{-1.8f, 4, 0});
        auto* enemy = raider->AddComponent<game::Enemy>();
        // The link to the player and the multiplier have to be in place before Go. With a
        // multiplier of 1 the release speed equals the argument.
        enemy->pc = &pc();
        enemy->speedMultiplier = 1;
        enemy->anim = raider->AddComponent<Animator>();
        enemy->anim->SetController(engine.resources().Load<AnimatorController>("Segments/Things/Enemy"));
        enemy->Go(speed);
        return *enemy;
    }
};

// Follows one crash through time: the state right after it, then at 0.5 s, 1.9 s and 2.1 s. The
// offer has to be closed at 1.9 s and open at 2.1 s.
TEST_F(DeathTest, ACrashFreezesTheRunAndOpensTheOfferTwoSecondsLater) {
    Boot();
    StartRun();
    game::Enemy& enemy = Raider(4);
    Crash("Rock");
    EXPECT_FALSE(pc().playing);
    EXPECT_FALSE(pc().forward);
    EXPECT_FALSE(pc().accelerate);
    EXPECT_FALSE(com().leftRight);
    EXPECT_FALSE(pc().waves->activeSelf());
    EXPECT_FALSE(pauseButton().interactable);
    EXPECT_TRUE(enemy.slowing);
    EXPECT_EQ(Events(93), 1);
    // Both values are read after the crash step, so a later change would mean that the run had not
    // stopped.
    int score = pc().score;
    float y = pc().playerTransform->position().y;

    // Braking from 4 by 4 per second leaves 4 - 4 x 0.5 = 2 after half a second and 0 after a full
    // one.
    Seconds(0.5f);
    EXPECT_NEAR(enemy.speed, 2, 0.1f) << "braking by its release speed per second";
    Seconds(1.4f);
    EXPECT_FALSE(Open(panels().saveMePanel));
    EXPECT_EQ(pc().score, score) << "no score after the crash";
    EXPECT_EQ(pc().playerTransform->position().y, y) << "the boat stands still";
    EXPECT_EQ(enemy.speed, 0) << "the enemy brakes to a halt within a second";
    EXPECT_TRUE(enemy.anim->IsInState(0, "Enemy Waves"));
    Seconds(0.2f);
    EXPECT_TRUE(Open(panels().saveMePanel));
    EXPECT_EQ(saveMe().price, 1);
    EXPECT_EQ(saveMe().saveMeNeedGoldText->text, "1");
    EXPECT_EQ(saveMe().saveMeTotalGoldText->text, std::to_string(dd().totalGold));
    // Opening the offer does not release the pause button; a rebirth does.
    EXPECT_FALSE(pauseButton().interactable);
    EXPECT_EQ(Events(93), 1) << "once per crash";
}

// The hazards leave the boat in different states: sunk, hidden, skidding, or caught with its
// animator off. Every row checks the whole list, so Reborn has to restore each of them whatever
// the cause of the crash was.
TEST_F(DeathTest, AContinueRebirthsTheBoatInTheMiddleLaneBlinking) {
    for (const char* tag : {"Rock", "Barrel", "Island", "Whirlpool"}) {
        SCOPED_TRACE(tag);
        Boot();
        StartRun();
        game::Enemy& enemy = Raider(4);
        // Away from the middle lane, so the 1 expected after the rebirth is a real change.
        com().currentRoute = 2;
        Crash(tag);
        // Just past the two seconds after which the offer opens.
        Seconds(2.1f);
        ASSERT_TRUE(Open(panels().saveMePanel));
        saveMe().Reborn();
        EXPECT_FALSE(Open(panels().saveMePanel));
        EXPECT_TRUE(pc().live);
        EXPECT_TRUE(pc().playing);
        EXPECT_TRUE(pc().forward);
        EXPECT_TRUE(pc().accelerate);
        EXPECT_TRUE(pc().blinking);
        EXPECT_TRUE(com().leftRight);
        EXPECT_EQ(com().currentRoute, 1);
        EXPECT_EQ(boatAnim().GetFloat("Turn"), -1);
        EXPECT_FALSE(pc().island);
        EXPECT_FALSE(pc().whirlpool);
        EXPECT_FALSE(pc().mud);
        EXPECT_TRUE(boatAnim().enabled());
        EXPECT_TRUE(boatAnim().IsInState(0, "Idle"));
        // Blinking runs on layer 1, beside Idle on layer 0, so both states hold at once.
        EXPECT_TRUE(boatAnim().IsInState(1, "Blinking"));
        EXPECT_TRUE(pc().camAnim->IsInState(0, "Idle"));
        EXPECT_TRUE(scripts().players->currentPlayer->enabled()) << "the sprite is back";
        EXPECT_TRUE(pc().waves->activeSelf());
        EXPECT_TRUE(pauseButton().interactable);
        EXPECT_FALSE(enemy.slowing);
        // The enemy has braked to 0 by now, so it has to get back the 4 it was released with.
        EXPECT_EQ(enemy.speed, enemy.normalSpeed) << "its release speed, not the boat's";
        EXPECT_TRUE(enemy.anim->IsInState(0, "Idle"));
        EXPECT_EQ(Events(93), 1);
        float y = pc().playerTransform->position().y;
        Seconds(0.5f);
        EXPECT_GT(pc().playerTransform->position().y, y) << "sailing on";
        engine.world().DestroyScene();
    }
}

// Here the blinking comes from a real rebirth, and a second rock is put on the boat while it
// lasts.
TEST_F(DeathTest, ABlinkingBoatIsImmuneUntilTheBlinkingEnds) {
    Boot();
    StartRun();
    Crash("Rock");
    Seconds(2.1f);
    saveMe().Reborn();
    // Crash cannot place this rock, because it asserts that the boat dies.
    GameObject* rock = engine.world().CreateObject("Rock");
    rock->SetTag("Rock");
    rock->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
    rock->transform().SetPosition(boat().position());
    Steps(1);
    EXPECT_TRUE(pc().live);
    // Taken away before the wait, so it cannot touch the boat once the immunity ends.
    engine.world().Destroy(rock);
    Seconds(2.1f);
    EXPECT_FALSE(pc().blinking) << "the blinking animation ends it";
}

// With the balloon active, a crash switches off the balloon and its bar at once, and the rebirth
// follows by itself between 0.9 s and 1.1 s, without a call to Reborn.
TEST_F(DeathTest, AShieldGivesAFreeRebirthAfterOneSecond) {
    Boot();
    StartRun();
    GameObject* bar = engine.world().CreateObject("Bubble Bar");
    pUps().bubbleBar = bar;
    ASSERT_TRUE(pUps().balloon);
    pUps().balloon->SetActive(true);
    Crash("Rock");
    EXPECT_FALSE(pUps().balloon->activeSelf()) << "the shield is spent";
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(pUps().bubbleReborn, 0);
    Seconds(0.9f);
    EXPECT_FALSE(pc().live);
    Seconds(0.2f);
    EXPECT_TRUE(pc().live);
    EXPECT_TRUE(pc().blinking);
    // This reaches 3.1 s after the crash, well past the 2 s at which an unshielded crash opens the
    // offer.
    Seconds(2);
    EXPECT_FALSE(Open(panels().saveMePanel)) << "no offer after a shielded crash";
}

// An offer that is not answered runs out by itself. A waiting lucky chest then leads to the chest
// panel, otherwise the results open directly.
TEST_F(DeathTest, TheCountdownEndsTheRunInTheChestPanelOrTheResults) {
    struct Case {
        int luckyChest;
        const char* label;
    };
    const Case cases[] = {{0, "no chest"}, {1, "a chest waiting"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Boot();
        StartRun();
        scripts().chest->luckyChest = c.luckyChest;
        dd().totalGold = 77;
        Crash("Rock");
        Seconds(2.1f);
        ASSERT_TRUE(Open(panels().saveMePanel));
        // The offer opens 2 s after the crash. It is still open at 2.1 + 4.8 = 6.9 s and closed at
        // 7.2 s, which fits a countdown of five seconds.
        Seconds(4.8f);
        EXPECT_TRUE(Open(panels().saveMePanel));
        Seconds(0.3f);
        EXPECT_FALSE(Open(panels().saveMePanel));
        EXPECT_EQ(pc().totalGoldText->text, "77") << "the totals bar shows the totals";
        EXPECT_EQ(Open(panels().luckyChestPanel), c.luckyChest > 0);
        EXPECT_EQ(Open(panels().achievementsPanel), c.luckyChest == 0);
        EXPECT_FALSE(pc().runBar->activeSelf());
        EXPECT_TRUE(pc().overallBar->activeSelf());
        EXPECT_EQ(pc().started, c.luckyChest > 0) << "the run is over once its results are shown";
        engine.world().DestroyScene();
    }
}

// The marks are 0.3, 0.6 and 0.9 of the countdown's length. Beyond the last mark a skip changes
// nothing, so 0.95 stays 0.95.
TEST_F(DeathTest, BackJumpsTheCountdownToItsNextMark) {
    Boot();
    StartRun();
    Crash("Rock");
    Seconds(2.1f);
    Animator& countdown = *saveMe().anim;
    const std::pair<float, float> cases[] = {{0.1f, 0.3f}, {0.45f, 0.6f}, {0.7f, 0.9f}, {0.95f, 0.95f}};
    for (const auto& [at, to] : cases) {
        SCOPED_TRACE(at);
        // Each row sets its own starting point, so it does not depend on where the row before
        // ended.
        countdown.Play("Save Me", 0, at);
        saveMe().SaveMeSkip();
        EXPECT_FLOAT_EQ(countdown.NormalizedTime(0), to);
    }
    countdown.Play("Save Me", 0, 0.5f);
    // An argument of 0 holds the countdown and 1 lets it run on.
    saveMe().PauseSaveMeCountdown(0);
    Seconds(1);
    EXPECT_FLOAT_EQ(countdown.NormalizedTime(0), 0.5f) << "stopped";
    saveMe().PauseSaveMeCountdown(1);
    // One second is a fifth of the five-second countdown, so 0.5 becomes 0.7.
    Seconds(1);
    EXPECT_NEAR(countdown.NormalizedTime(0), 0.7f, 0.01f);
}

TEST_F(DeathTest, AnEnemyOutOfViewLeavesTheList) {
    Boot();
    StartRun();
    game::Enemy& enemy = Raider(4);
    // Raider gives the enemy no sprite, so one with a size is added for it to be in view at all.
    auto* sprite = enemy.gameObject().AddComponent<SpriteRenderer>();
    sprite->SetSize({1, 1});
    Ref<GameObject> raider = &enemy.gameObject();
    // The enemy spends two frames in view first, so the move below is a change from seen to
    // unseen.
    Frames(2);
    ASSERT_EQ(pc().enemies.size(), 1u);
    enemy.transform().TranslateWorld({0, -30, 0});
    Frames(2);
    EXPECT_FALSE(raider);
    EXPECT_TRUE(pc().enemies.empty());
}

// The list of enemies can shrink while the boat is down, and Reborn has to cope with what is left
// of it.
TEST_F(DeathTest, AnEnemyThatLeftTheViewDuringTheCrashIsNotResumed) {
    Boot();
    StartRun();
    game::Enemy& gone = Raider(4);
    gone.gameObject().AddComponent<SpriteRenderer>()->SetSize({1, 1});
    // A different release speed shows which of the two enemies was resumed.
    game::Enemy& stays = Raider(6);
    stays.gameObject().AddComponent<SpriteRenderer>()->SetSize({1, 1});
    Ref<GameObject> goneObject = &gone.gameObject();
    Frames(2);
    Crash("Rock");
    // Moved only after the crash, so it disappears between the braking and the rebirth.
    gone.transform().TranslateWorld({0, -30, 0});
    Seconds(2.1f);
    EXPECT_FALSE(goneObject);
    ASSERT_EQ(pc().enemies.size(), 1u);
    // Braking by 6 per second takes one second, so it is long over after 2.1 s.
    EXPECT_EQ(stays.speed, 0);
    saveMe().Reborn();
    EXPECT_EQ(pc().enemies.size(), 1u);
    EXPECT_EQ(stays.speed, 6) << "the one still in view sets off at its release speed";
}

} // namespace
