// The boat's contact handler, row by row: a thing with a tag and a trigger shape is placed on
// the boat, one physics step delivers the contact.
#include "BoatFixture.h"

#include "core/Audio.h"
#include "core/Bars.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "run/Animals.h"
#include "run/Enemy.h"
#include "ui/Players.h"

using namespace platform;

namespace {

class ContactTest : public BoatTest {
protected:
    // Returns the live list by reference, so tests can empty it and watch bars join and leave it.
    std::vector<std::string>& Queue() { return scripts().bars->anims; }
    bool Exists(const char* name) { return engine.world().Find(name) != nullptr; }
};

TEST_F(ContactTest, CoinsOfTheOtherWorldStay) {
    Boot();
    StartRun();
    struct Case {
        const char* tag;
        bool dive, taken;
    };
    // A coin is taken only in its own world: Coin on the surface, UWCoin under water.
    const Case cases[] = {
        {"Coin", false, true}, {"Coin", true, false}, {"UWCoin", false, false}, {"UWCoin", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.dive ? " under water" : " on the surface"));
        scripts().uw->dive = c.dive;
        int coins = pc().coin, events = Events(91);
        // The handle reads as null once its object is destroyed. Tests here use that to tell a
        // thing that was taken from one that was left.
        Ref<GameObject> coin = Touch(c.tag);
        EXPECT_EQ(coin.Get() == nullptr, c.taken);
        EXPECT_EQ(pc().coin - coins, c.taken ? 1 : 0);
        EXPECT_EQ(Events(91) - events, c.taken ? 1 : 0);
        // A coin that was left still lies on the boat, and the next case could meet it with the
        // other dive setting.
        if (coin)
            engine.world().Destroy(coin.Get());
    }
    EXPECT_EQ(pc().currentCoinText->text, "2");
    EXPECT_TRUE(Exists("Star")) << "a taken pickup leaves a sparkle";
}

TEST_F(ContactTest, SurfacePickupsAreIgnoredUnderWater) {
    Boot();
    StartRun();
    scripts().uw->dive = true;
    for (const char* tag : {"LuckyChest", "Letter", "Bottle", "Mask", "Magnet", "X2", "Rock", "Barrel",
                            "Enemy", "Island", "Whirlpool", "Mud"}) {
        SCOPED_TRACE(tag);
        // A copy of all the counters, so that an event reported by an ignored pickup shows up
        // whatever its code.
        const auto before = scripts().tasks->reported;
        Ref<GameObject> thing = Touch(tag);
        EXPECT_TRUE(thing) << "left on the sea";
        EXPECT_TRUE(pc().live);
        EXPECT_FALSE(pc().mud);
        // Only the score step reports while the boat sails on.
        for (size_t code = 0; code < before.size(); ++code)
            if (code != 2 && code != 92) {
                EXPECT_EQ(scripts().tasks->reported[code], before[code]) << "event " << code;
            }
        engine.world().Destroy(thing.Get());
    }
    EXPECT_EQ(scripts().chest->luckyChest, 0);
    EXPECT_EQ(pc().x2, 1);
}

TEST_F(ContactTest, HazardsPassAnImmuneBoat) {
    Boot();
    StartRun();
    struct Case {
        bool blinking, dive, developer;
        const char* label;
    };
    // One protection at a time, which shows that each is enough by itself.
    const Case cases[] = {{true, false, false, "blinking"},
                          {false, true, false, "diving"},
                          {false, false, true, "developer mode"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pc().blinking = c.blinking;
        scripts().uw->dive = c.dive;
        pc().debug->SetActive(c.developer);
        Ref<GameObject> rock = Touch("Rock");
        EXPECT_TRUE(pc().live);
        EXPECT_TRUE(rock);
        // Event 93 is the one a crash reports, so zero means the rock was not even counted as one.
        // The count is never reset, so a hit in an earlier case would show here too.
        EXPECT_EQ(Events(93), 0);
        engine.world().Destroy(rock.Get());
    }
}

TEST_F(ContactTest, CrashesByKind) {
    struct Case {
        const char* tag;
        const char* explosion;
        bool sinks, spriteShown, thingStays;
        int enemyEvents;
    };
    // The barrel is the odd one out: it burns instead of sinking the boat, hides the boat's sprite
    // and is destroyed itself. Only an enemy also reports event 6.
    const Case cases[] = {{"Rock", "Water Explosion", true, true, true, 0},
                          {"BrokenShip", "Water Explosion", true, true, true, 0},
                          {"Enemy", "Water Explosion", true, true, true, 1},
                          {"Barrel", "Fire Explosion", false, false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        // A crash ends the run, so every kind needs a fresh game, and the event counts below can
        // be compared as totals.
        Boot();
        StartRun();
        Ref<GameObject> thing = Touch(c.tag);
        EXPECT_FALSE(pc().live);
        EXPECT_FALSE(pc().playing);
        EXPECT_TRUE(Exists(c.explosion));
        EXPECT_EQ(boatAnim().IsInState(0, "Sank"), c.sinks);
        EXPECT_TRUE(pc().camAnim->IsInState(0, "Back"));
        EXPECT_EQ(scripts().players->currentPlayer->enabled(), c.spriteShown);
        EXPECT_EQ(static_cast<bool>(thing), c.thingStays);
        EXPECT_EQ(Events(6), c.enemyEvents);
        EXPECT_EQ(Events(93), 1);
        engine.world().DestroyScene();
    }
}

TEST_F(ContactTest, IslandSkidsAndWhirlpoolCaptures) {
    Boot();
    StartRun();
    pc().speed = pc().minSpeed + 0.5f * (pc().maxSpeed - pc().minSpeed);
    float speed = pc().speed;
    Touch("Island");
    EXPECT_FALSE(pc().live);
    EXPECT_TRUE(pc().island);
    // One physics step of braking has already been taken when Touch returns. The boat loses 1.5
    // times its starting speed per second, so it stops after 1 / 1.5 = 0.67 s whatever that speed
    // was: from 8 it loses 12 a second. The 0.7 s below is just past that.
    EXPECT_FLOAT_EQ(pc().slowingSpeed, speed - 1.5f * speed * Time::kFixedDeltaTime);
    EXPECT_FLOAT_EQ(pc().slowingStep, 1.5f * speed);
    EXPECT_TRUE(boatAnim().IsInState(1, "Braking"));
    EXPECT_FLOAT_EQ(boatAnim().GetFloat("Braking"), 2.0f);
    Seconds(0.7f);
    EXPECT_EQ(pc().slowingSpeed, 0) << "the skid lasts two thirds of a second";

    Boot();
    StartRun();
    GameObject* whirlpool = Place("Whirlpool");
    // The shift keeps the whirlpool in reach but moves its centre off the boat, so the stored
    // position can't be mistaken for the boat's own.
    whirlpool->transform().TranslateWorld({0.2f, 0.1f, 0});
    Vec3 centre = whirlpool->transform().position();
    Steps(1);
    EXPECT_TRUE(pc().whirlpool);
    EXPECT_FLOAT_EQ(pc().whirlpoolPos.x, centre.x);
    EXPECT_FLOAT_EQ(pc().whirlpoolPos.y, centre.y);
    EXPECT_FALSE(boatAnim().enabled()) << "the spin takes over";
}

TEST_F(ContactTest, LastLetterOfTheWordPaysTheDayPrize) {
    struct Case {
        int day, coin, gold, superChest;
    };
    // Prizes by day index: 500 coins, 2 gold, 1000 coins, then a super lucky chest.
    const Case cases[] = {{0, 500, 0, 0}, {1, 0, 2, 0}, {2, 1000, 0, 0}, {3, 0, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        Boot();
        StartRun();
        dd().day = c.day;
        // Two of the four letters of KIWI are already picked, so the first touch makes three and
        // the second completes the word.
        dd().letterPicked = 2;
        dd().usedWords = {10}; // KIWI
        // Drops the bars queued so far, so the comparisons below see only those the letters add.
        Queue().clear();
        Touch("Letter");
        EXPECT_EQ(dd().letterPicked, 3);
        EXPECT_EQ(Queue(), (std::vector<std::string>{"Word"})) << "not the last letter yet";
        // Read between the two letters, so the differences hold only what the last letter pays.
        int coins = dd().totalCoin, gold = dd().totalGold;
        Touch("Letter");
        // The bar's number is the day index plus one, so day 0 plays "Daily 1". It queues behind
        // the letter's own bar.
        EXPECT_EQ(Queue(), (std::vector<std::string>{"Word", "Word", "Daily " + std::to_string(c.day + 1)}));
        EXPECT_TRUE(dd().completedDay[c.day]);
        EXPECT_EQ(dd().totalCoin - coins, c.coin);
        EXPECT_EQ(dd().totalGold - gold, c.gold);
        EXPECT_EQ(scripts().chest->superLuckyChest, c.superChest);
        EXPECT_EQ(Events(136), 2);
        EXPECT_EQ(Events(81), 1);
        EXPECT_EQ(scripts().daily->randWord, "KIWI");
        engine.world().DestroyScene();
    }
}

TEST_F(ContactTest, EachWordBarShowsTheLetterItAnnounces) {
    Boot();
    StartRun();
    dd().letterPicked = 0;
    dd().usedWords = {10}; // KIWI
    // The frame limit, ten seconds, keeps a queue that never empties from hanging the test; the
    // assertion after the loop then reports it.
    for (int frame = 0; frame < 10 * 60 && !Queue().empty(); ++frame)
        Frames(1); // the bars of the first launch come and go
    ASSERT_TRUE(Queue().empty());
    Transform* bar = scripts().bars->gameObject().transform().Find("Word");
    ASSERT_TRUE(bar);
    const Text* glyph = bar->Find("Glyph")->gameObject().GetComponent<Text>();
    ASSERT_TRUE(glyph);

    // Three letters in quick succession: the bars queue and show K, I, W in turn.
    for (int i = 0; i < 3; ++i)
        Touch("Letter");
    std::vector<std::string> seen;
    for (int frame = 0; frame < 20 * 60 && !Queue().empty(); ++frame) {
        if (bar->gameObject().activeSelf() && (seen.empty() || seen.back() != glyph->text))
            seen.push_back(glyph->text);
        Frames(1);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"K", "I", "W"}));

    // A bar with no letter picked today has nothing to announce.
    dd().letterPicked = 0;
    scripts().bars->PlayAnimation("Word");
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_EQ(glyph->text, "");
}

TEST_F(ContactTest, TheWeeksLastBottlePaysTheWeekPrize) {
    struct Case {
        int week, before;
        bool completes;
        int bubbles, comets, rockets;
    };
    // The target is 10 x (week + 1) bottles: 10, 20, 30 and 40. The count must land on it exactly,
    // so in week 1 the 10th bottle pays nothing, the 20th pays six comets and the 21st pays
    // nothing, even though completedWeek was cleared. Week 3 pays with an extra lucky chest
    // instead of stock, hence its zeros.
    const Case cases[] = {{0, 9, true, 8, 0, 0},   {1, 9, false, 0, 0, 0}, {1, 19, true, 0, 6, 0},
                          {1, 20, false, 0, 0, 0}, // the target is met once: the 21st grants nothing
                          {2, 29, true, 0, 0, 4},  {3, 39, true, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("week " + std::to_string(c.week) + " after " + std::to_string(c.before));
        Boot();
        dd().week = c.week;
        dd().completedWeek = {};
        dd().bottlePicked[c.week] = c.before;
        StartRun();
        // Stocks are compared by difference, so the test doesn't depend on what the player starts
        // with.
        int bubbles = dd().bubbleHave, comets = dd().cometHave, rockets = dd().rocketHave;
        Queue().clear();
        Touch("Bottle");
        EXPECT_EQ(dd().bottlePicked[c.week], c.before + 1);
        EXPECT_EQ(pc().bottlePicked->text, std::to_string(c.before + 1));
        EXPECT_EQ(Events(137), 1);
        EXPECT_EQ(dd().completedWeek[c.week], c.completes);
        EXPECT_EQ(Queue(), c.completes ? std::vector<std::string>{"Weekly " + std::to_string(c.week + 1)}
                                       : std::vector<std::string>{});
        EXPECT_EQ(Events(82), c.completes ? 1 : 0);
        EXPECT_EQ(dd().bubbleHave - bubbles, c.bubbles);
        EXPECT_EQ(dd().cometHave - comets, c.comets);
        EXPECT_EQ(dd().rocketHave - rockets, c.rockets);
        EXPECT_EQ(scripts().chest->extraLuckyChest, c.week == 3 ? 1 : 0);
        engine.world().DestroyScene();
    }
}

TEST_F(ContactTest, PickupsCountAndStartTheirPowerUps) {
    Boot();
    StartRun();
    Touch("LuckyChest");
    EXPECT_EQ(scripts().chest->luckyChest, 1);
    EXPECT_EQ(Events(134), 1);
    Touch("X2");
    EXPECT_EQ(pc().x2, 2);
    EXPECT_EQ(Events(133), 1);
    Touch("Magnet");
    EXPECT_EQ(Events(132), 1);
    float speed = pc().speed;
    // The mask comes last because it starts a dive, and under water the other pickups would be
    // ignored. The speed is read just before, as maskRealSpeed must keep the value from before the
    // dive.
    Touch("Mask");
    EXPECT_TRUE(scripts().uw->dive);
    EXPECT_TRUE(pc().mask);
    EXPECT_FALSE(pc().accelerate);
    EXPECT_FLOAT_EQ(pUps().maskRealSpeed, speed);
    EXPECT_EQ(Events(131), 1);
    EXPECT_EQ(Events(135), 3);
}

TEST_F(ContactTest, MudTakesTheSteeringUnlessAlreadySlipping) {
    Boot();
    StartRun();
    // Halfway between the limits is a speed position of 0.5, which gives the slipping animation
    // 0.5 + 0.5 x 0.5 = 0.75.
    pc().speed = pc().minSpeed + 0.5f * (pc().maxSpeed - pc().minSpeed);
    Ref<GameObject> mud = Touch("Mud");
    EXPECT_TRUE(pc().mud);
    EXPECT_FALSE(com().leftRight);
    EXPECT_EQ(pc().mudTransform.Get(), &mud->transform());
    EXPECT_TRUE(boatAnim().IsInState(1, "Slipping"));
    EXPECT_NEAR(boatAnim().GetFloat("Slipping"), 0.75f, 1e-3f) << "0.5 + 0.5 x the speed position";
    // Steering is handed back by hand while the boat still slips; a second mud that counted would
    // take it away again and replace mudTransform.
    com().leftRight = true;
    Touch("Mud");
    EXPECT_TRUE(com().leftRight) << "ignored while slipping";
    EXPECT_EQ(pc().mudTransform.Get(), &mud->transform());
}

TEST_F(ContactTest, TheSecondWallBounceWhileTheSplashShowsWrecks) {
    Boot();
    StartRun();
    // The lane animation would hold the boat in the middle; the wall is met at the left edge.
    boatAnim().SetEnabled(false);
    boat().SetLocalPosition({-1.8f, 0, 0});
    com().refused = false;
    Ref<GameObject> wall = Touch("Wall");
    EXPECT_FALSE(pc().splash->activeSelf()) << "a wall only counts during a refused turn";
    engine.world().Destroy(wall.Get());

    // Stands in for a turn refused at the edge, the only state in which a wall contact counts.
    com().refused = true;
    wall = Touch("Wall");
    EXPECT_TRUE(pc().live);
    EXPECT_TRUE(pc().splash->activeSelf());
    EXPECT_TRUE(com().kickLeft);
    EXPECT_FALSE(com().kickRight);
    EXPECT_FALSE(com().refused);
    // The turn's normal rate is 1.5 plus up to 0.25 for speed. The wall halves it and flips its
    // sign, which sends the boat back; at the lowest speed that is -0.75.
    EXPECT_NEAR(boatAnim().GetFloat("Turn"), -0.5f * (1.5f + 0.25f * pc().SpeedPosition()), 1e-4f);
    engine.world().Destroy(wall.Get());

    // The first bounce cleared the flag, so it must be set again for the second wall to count. No
    // time is let pass in between, so the splash is still showing and the bounce wrecks the boat.
    com().refused = true;
    Touch("Wall");
    EXPECT_FALSE(pc().live);
    EXPECT_TRUE(Exists("Water Explosion"));
}

TEST_F(ContactTest, TheSplashHidesItselfWhenItsAnimationEnds) {
    Boot();
    StartRun();
    com().refused = true;
    Touch("Wall");
    ASSERT_TRUE(pc().splash->activeSelf());
    Seconds(0.6f);
    EXPECT_FALSE(pc().splash->activeSelf());
}

TEST_F(ContactTest, AStormTravelsWithTheBoatUntilItsExit) {
    Boot();
    StartRun();
    GameObject* storm = Place("EnterStorm");
    auto* stormAnim = storm->AddComponent<Animator>();
    stormAnim->SetController(engine.resources().Load<AnimatorController>("Storm/Storm"));
    // The animator starts switched off, so finding it enabled later proves that entering the storm
    // turned it on.
    stormAnim->SetEnabled(false);
    Steps(1);
    Animator& ambient = *scripts().aud->anim;
    Animator& music = *dd().anim;
    EXPECT_TRUE(pc().storm);
    EXPECT_TRUE(ambient.IsInState(2, "Storm Play"));
    EXPECT_TRUE(ambient.IsInState(0, "Chirping Stop"));
    EXPECT_TRUE(music.IsInState(1, "Music Stop"));
    EXPECT_EQ(pc().stormTransform.Get(), &storm->transform());
    EXPECT_EQ(storm->transform().parent(), pc().playerTransform.Get());
    EXPECT_EQ(storm->transform().localPosition().y, 6);
    EXPECT_TRUE(stormAnim->enabled());
    // The storm now hangs on the player and moves along with it, so a collider left in place would
    // stay in contact range.
    EXPECT_EQ(storm->GetComponent<BoxCollider2D>(), nullptr) << "it cannot be entered again";

    // Lightning is a separate trigger, but it plays on the storm the boat carries, found through
    // the one entered before.
    Touch("EnterLightning");
    EXPECT_TRUE(stormAnim->IsInState(2, "Lightning"));

    Ref<GameObject> exit = Touch("ExitStorm");
    EXPECT_FALSE(exit);
    EXPECT_FALSE(pc().storm);
    EXPECT_TRUE(ambient.IsInState(2, "Storm Stop"));
    EXPECT_TRUE(ambient.IsInState(0, "Chirping Play"));
    EXPECT_TRUE(music.IsInState(1, "Music Play"));
    EXPECT_TRUE(stormAnim->IsInState(1, "Hide"));
    EXPECT_EQ(Events(3), 1);
}

TEST_F(ContactTest, ReleaseTriggersWakeTheirEnemyAndCreature) {
    Boot();
    StartRun();
    pc().speed = 8;
    GameObject* enemyGo = Place("EnemyGo", 0);
    // The raider is a child of its trigger. The trigger is destroyed on contact, so the enemy has
    // to be detached to live on.
    GameObject* raider = engine.world().CreateObject("Raider", &enemyGo->transform());
    raider->transform().SetLocalPosition({1.8f, 6, 0});
    auto* enemy = raider->AddComponent<game::Enemy>();
    enemy->speedMultiplier = 0.5f;
    Ref<GameObject> trigger = enemyGo;
    Steps(1);
    EXPECT_FALSE(trigger);
    ASSERT_EQ(pc().enemies.size(), 1u);
    EXPECT_EQ(pc().enemies[0].Get(), enemy);
    EXPECT_EQ(enemy->pc.Get(), &pc());
    EXPECT_EQ(enemy->transform().parent(), nullptr) << "out of its segment";
    // Its speed multiplier times the boat's speed: 0.5 x 8 = 4.
    EXPECT_FLOAT_EQ(enemy->normalSpeed, 4);

    GameObject* animalGo = Place("AnimalGo", 0);
    GameObject* dolphin = engine.world().CreateObject("Dolphin", &animalGo->transform());
    auto* animal = dolphin->AddComponent<game::Animals>();
    animal->speedMultiplier = 0.25f;
    Ref<GameObject> animalTrigger = animalGo;
    // Read again just before the step, because the boat's speed may have moved on from 8 since the
    // enemy was released.
    float speed = pc().speed;
    Steps(1);
    EXPECT_FALSE(animalTrigger);
    EXPECT_FLOAT_EQ(animal->speed, 0.25f * speed);
}

TEST_F(ContactTest, NothingHappensToADeadBoat) {
    Boot();
    StartRun();
    pc().live = false;
    // The same surface coin is taken by a living boat in the first test, so here only the live
    // flag keeps it in place.
    Ref<GameObject> coin = Touch("Coin");
    EXPECT_TRUE(coin);
    EXPECT_EQ(pc().coin, 0);
}

} // namespace
