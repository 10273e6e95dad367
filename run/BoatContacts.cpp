/*
 * Turns one touch of the boat into its effect on the run. TouchBoat bundles the player controller,
 * its registry and the touched object into a BoatContact, looks the object's tag up in kRules,
 * asks that row's condition and runs its handler. Handlers mostly set flags that other code acts
 * on later: MoveBoat plays out island and whirlpool frame by frame, Commands obeys leftRight, and
 * Reborn clears the crash flags. The deadly ones go through PlayerController::Death, which clears
 * live and so shuts out later contacts.
 */
#include "run/BoatContacts.h"

#include "core/Audio.h"
#include "core/Comfort.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/Animals.h"
#include "run/BoatPickups.h"
#include "run/Commands.h"
#include "run/Enemy.h"
#include "run/PlayerController.h"
#include "run/TurnTiming.h"
#include "run/Underwater.h"

#include <string_view>

namespace game {

namespace {

// --- when a contact counts -------------------------------------------------------------------

bool Always(const BoatContact&) {
    return true;
}
bool AboveWater(const BoatContact& c) {
    return !c.s.uw->dive;
}
bool UnderWater(const BoatContact& c) {
    return c.s.uw->dive;
}
// Reborn and the landing of a comet both set blinking, so hazards pass through the boat just after
// either.
bool Vulnerable(const BoatContact& c) {
    return !c.s.uw->dive && !c.pc.blinking && !c.pc.DeveloperMode();
}
// While mud is set a further patch is ignored, so the slip animation does not restart and
// mudTransform stays on the first patch.
bool VulnerableOffMud(const BoatContact& c) {
    return Vulnerable(c) && !c.pc.mud;
}
// A wall counts only while a turn into it is under way.
bool TurningIntoWall(const BoatContact& c) {
    return c.s.com->refused;
}

// --- release triggers ------------------------------------------------------------------------

void ReleaseAnimal(BoatContact& c) {
    if (Animals* animal = c.thing.GetComponentInChildren<Animals>())
        animal->Go(c.pc.speed);
    // Destroyed whether or not an animal was found, so the trigger does not stay behind to fire
    // again.
    c.thing.world().Destroy(&c.thing);
}

void ReleaseEnemy(BoatContact& c) {
    if (Enemy* enemy = c.thing.GetComponentInChildren<Enemy>()) {
        // Set before Go, so the enemy already has its controller when it starts.
        enemy->pc = &c.pc;
        enemy->Go(c.pc.speed);
    }
    c.thing.world().Destroy(&c.thing);
}

// --- hazards ---------------------------------------------------------------------------------

void CrashOnIsland(BoatContact& c) {
    PlayerController& pc = c.pc;
    pc.Death();
    c.s.aud->Island();
    pc.island = true;
    // The skid runs on its own copy of the speed. MoveBoat's island branch lowers only that copy,
    // leaving pc.speed for the climb after Reborn.
    pc.slowingSpeed = pc.speed;
    // The step grows with the speed, so the skid takes the same time at any speed: at speed 9 the
    // step is 13.5 a second, and the boat stops after about 0.67 s and 3 units.
    pc.slowingStep = 1.5f * pc.speed;
    if (pc.anim) {
        pc.anim->SetFloat("Braking", 1.75f + 0.5f * pc.SpeedPosition());
        pc.anim->Play("Braking", 1, 0);
    }
}

void CaughtByWhirlpool(BoatContact& c) {
    PlayerController& pc = c.pc;
    pc.Death();
    c.s.aud->Whirlpool();
    platform::Vec3 centre = c.thing.transform().position();
    // The centre is copied as a point, so Whirl does not depend on the whirlpool object still
    // being there.
    pc.whirlpoolPos = {centre.x, centre.y};
    pc.whirlpool = true;
    // The animator is off while Whirl moves, turns and shrinks the boat by code; Reborn switches
    // it on again.
    if (pc.anim)
        pc.anim->SetEnabled(false);
}

// Mud does not kill: the boat keeps moving but cannot change lanes until something sets leftRight
// again, as Reborn and a comet do.
void SlipOnMud(BoatContact& c) {
    PlayerController& pc = c.pc;
    c.s.com->leftRight = false;
    pc.mud = true;
    c.s.aud->Mud();
    pc.mudTransform = &c.thing.transform();
    if (pc.anim) {
        pc.anim->SetFloat("Slipping", 0.5f + 0.5f * pc.SpeedPosition());
        pc.anim->Play("Slipping", 1, 0);
    }
}

void CrashAndSink(BoatContact& c) {
    c.pc.Death();
    c.pc.WaterExplosion();
}

void CrashIntoBarrel(BoatContact& c) {
    c.pc.Death();
    c.pc.FireExplosion();
    // The barrel goes with the explosion. The boat's sprite is only switched off, because Reborn
    // needs it back.
    c.thing.world().Destroy(&c.thing);
    if (platform::SpriteRenderer* boat = c.s.boatSprite())
        boat->SetEnabled(false);
}

// Two mission events come out of this crash: Died, sent inside Death, and then EnemyCrash.
void CrashIntoEnemy(BoatContact& c) {
    CrashAndSink(c);
    c.s.tasks->Mission(MissionEvent::EnemyCrash);
}

// A turn into the wall splashes and kicks the boat back; a second one while the splash still
// shows is a crash.
void HitWall(BoatContact& c) {
    PlayerController& pc = c.pc;
    // The visible splash is the only memory of the first hit, so the time it stays on screen is
    // the time in which a second hit is deadly.
    if (Showing(pc.splash)) {
        CrashAndSink(c);
        return;
    }
    Commands& com = *c.s.com;
    c.s.aud->Splash();
    // The sign of x tells which wall was hit: x = -2 sets kickLeft, x = 2 sets kickRight, and
    // exactly 0 sets neither.
    float x = pc.transform().position().x;
    if (x < 0)
        com.kickLeft = true;
    else if (x > 0)
        com.kickRight = true;
    if (pc.splash) {
        pc.splash->SetActive(true);
        // The splash's own animation hides it again when it ends.
        PlayState(pc.splash->GetComponent<platform::Animator>(), "Splash", 0);
    }
    if (pc.anim)
        pc.anim->SetFloat("Turn", -0.5f * TurnFactor(pc.SpeedPosition()));
    // Uses up the refused turn, so TurningIntoWall rejects further touches of the wall until
    // another turn is refused.
    com.refused = false;
}

// --- storms and the input gate ---------------------------------------------------------------

// The storm travels with the boat from here on, its entry shape gone.
void EnterStorm(BoatContact& c) {
    PlayerController& pc = c.pc;
    platform::GameObject& storm = c.thing;
    pc.storm = true;
    // EndStorm plays the opposite states on the same three layers, so a change here needs its
    // match there.
    PlayState(c.s.aud->anim.Get(), "Storm Play", 2);
    PlayState(c.s.aud->anim.Get(), "Chirping Stop", 0);
    PlayState(c.s.dd->anim.Get(), "Music Stop", 1);
    // Kept for Lightning and EndStorm, which are triggered by other objects and reach the storm's
    // animator through it.
    pc.stormTransform = &storm.transform();
    // Only the collider component is destroyed, not the storm object, so the storm does not touch
    // the boat again while it travels along.
    if (auto* shape = storm.GetComponent<platform::BoxCollider2D>())
        storm.world().Destroy(shape);
    if (auto* stormAnim = storm.GetComponent<platform::Animator>())
        stormAnim->SetEnabled(true);
    storm.transform().SetParent(pc.playerTransform.Get(), true);
    // Forward is up the y axis, so the storm sits 6 units ahead of the run's root wherever it was
    // touched.
    storm.transform().SetLocalPosition({0, 6, 0});
}

// The touched object is only a trigger; the flash plays on the storm's own animator, and without a
// storm there is just the sound.
void Lightning(BoatContact& c) {
    c.s.aud->Lightning();
    c.thing.world().Destroy(&c.thing);
    if (c.pc.stormTransform)
        PlayState(c.pc.stormTransform->gameObject().GetComponent<platform::Animator>(),
                  FlashingReduced(c.s.comfort()) ? "Lightning Soft" : "Lightning", 2);
}

// The object destroyed here is the exit trigger. The storm itself is told to hide by EndStorm.
void ExitStorm(BoatContact& c) {
    c.pc.EndStorm();
    c.thing.world().Destroy(&c.thing);
    c.s.tasks->Mission(MissionEvent::StormLeft);
}

// The registry's object marks where a run's lane changes begin.
void OpenLanes(BoatContact& c) {
    c.s.com->leftRight = true;
}

struct ContactRule {
    std::string_view tag;
    bool (*counts)(const BoatContact&);
    void (*handle)(BoatContact&);
};

// The first row with the tag decides, even when its condition fails, so a second row for the same
// tag would not be reached. That is why coins under water have a tag of their own instead of a
// second "Coin" row.
constexpr ContactRule kRules[] = {
    {"Coin", AboveWater, PickCoin},
    {"UWCoin", UnderWater, PickCoin},
    {"LuckyChest", AboveWater, PickLuckyChest},
    {"AnimalGo", Always, ReleaseAnimal},
    {"EnemyGo", Always, ReleaseEnemy},
    {"Letter", AboveWater, PickLetter},
    {"Bottle", AboveWater, PickBottle},
    {"Mask", AboveWater, PickMask},
    {"Magnet", AboveWater, PickMagnet},
    {"X2", AboveWater, PickX2},
    {"Wall", TurningIntoWall, HitWall},
    {"Island", Vulnerable, CrashOnIsland},
    {"Whirlpool", Vulnerable, CaughtByWhirlpool},
    {"Mud", VulnerableOffMud, SlipOnMud},
    {"Rock", Vulnerable, CrashAndSink},
    {"BrokenShip", Vulnerable, CrashAndSink},
    {"Barrel", Vulnerable, CrashIntoBarrel},
    {"Enemy", Vulnerable, CrashIntoEnemy},
    {"EnterStorm", Always, EnterStorm},
    {"EnterLightning", Always, Lightning},
    {"ExitStorm", Always, ExitStorm},
    {"Scripts", Always, OpenLanes},
};

} // namespace

void TouchBoat(PlayerController& pc, platform::GameObject& thing) {
    if (!pc.live)
        return;
    BoatContact contact{pc, *pc.s, thing};
    const std::string& tag = thing.tag();
    for (const ContactRule& rule : kRules)
        if (rule.tag == tag) {
            if (rule.counts(contact))
                rule.handle(contact);
            // Many handlers destroy the object, and tag may refer into it, so the loop must not
            // compare it again after a handler has run.
            return;
        }
}

} // namespace game
