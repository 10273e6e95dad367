#pragma once
// PlayerController: the boat in a run. It starts the run, scores on the physics clock and carries
// the run's counters and flags that the other run components read and set; the scene, the
// scripts and the animation events know it by these fields and operations. Its parts:
//   run/BoatMotion.h     the motion step: forward over the sea tiles under the speed law
//   run/BoatContacts.h   what a touch does, by the other object's tag (run/BoatPickups.h)
//   run/BoatLife.cpp     the crash (Death plus an explosion), the rebirth, the storm's end

#include "core/RunView.h"
#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
class Collider2D;
class Template;
class Text;
} // namespace platform

namespace game {

class Scripts;
class Enemy;

class PlayerController : public platform::Component, public RunView {
    PLATFORM_COMPONENT(PlayerController)
public:
    using Template = platform::AssetRef<platform::Template>;

    // --- scene content -------------------------------------------------------------------
    std::vector<Ref<platform::Transform>> sea; // the two sea tiles, 30.72 units long, that leapfrog
    Ref<platform::Transform> playerTransform;  // moving root of the run
    Ref<platform::Transform> diveTransform;    // carries the boat's sprite; lifted by comet and mask
    Ref<platform::Transform> wordBar;          // the run's daily-word display
    Ref<platform::Transform> trailPos;         // where mud marks appear
    Ref<platform::GameObject> debug;           // developer mode is on while this is active
    Ref<platform::GameObject> colliders;       // child n: the trigger shapes of boat n
    Ref<platform::GameObject> waves;           // child n: the wake of boat n; has its own animator
    Ref<platform::GameObject> balloons;        // child n: the bubble-shield look of boat n
    Template star;                             // sparkle where a pickup was taken
    Template mudTrail;                         // mark left while slipping on mud
    Template fireExplosion;                    // barrel crash
    Template waterExplosion;                   // other crashes
    Ref<platform::GameObject> splash;          // shown when the boat bumps into a wall
    Ref<platform::GameObject> runBar;          // the run's HUD
    Ref<platform::GameObject> overallBar;      // the menus' totals bar
    Ref<platform::GameObject> mainButtons;     // the main menu's buttons
    Ref<platform::Text> totalCoinText, totalGoldText, highScoreText;
    Ref<platform::Text> currentCoinText, currentScoreText, multiplierText;
    Ref<platform::Text> bottlePicked, bottleTotal; // bottles of this hunt week, and "/" + the week's target
    Ref<platform::Animator> anim;                  // the boat's animations (lanes, sinking, slipping, ...)
    Ref<platform::Animator> camAnim;               // the camera's "Back" and "Idle"
    Ref<Scripts> s;
    // --- run state -------------------------------------------------------------------------
    std::vector<Ref<Enemy>> enemies;         // enemies moving now
    Ref<platform::Transform> mudTransform;   // the mud patch last entered
    Ref<platform::Transform> stormTransform; // the storm travelling with the boat
    int coin = 0;                            // coins taken in this run
    int score = 0;                           // points of this run
    int missionMultiplier = 1;               // mission multiplier in force
    int x2 = 1;                              // 2 while X2 runs
    int rocket = 0;                          // rocket bonus: 0, 3, 5 or 7
    int multiplier = 0;                      // x2 * (missionMultiplier + rocket) at the last score step
    float stabilizedSpeed = 0;               // speed restored when a dive or comet ends, units/s
    bool forward = false;                    // the root moves forward
    bool accelerate = false;                 // speed climbs toward maxSpeed
    bool comet = false;                      // comet flight
    bool mask = false;                       // mask dive
    bool mud = false;                        // slipping on mud
    bool jump = false;                       // launch: speed eases to minSpeed
    bool live = false;                       // the boat is alive
    bool storm = false;                      // inside a storm
    bool blinking = false;                   // invulnerable after a rebirth or a comet
    bool playing = false;                    // a run is under way and not paused
    bool started = false;                    // a run has started in this scene
    platform::Vec2 whirlpoolPos;             // centre of the whirlpool that caught the boat
    platform::Vec2 vVelocity;                // smoothing state of the dive offset
    float minSpeed = 5;                      // scene value, units/s
    float maxSpeed = 12;                     // scene value, units/s
    float speed = 0;                         // units/s; its scene value is the launch speed
    int t = 3;                               // physics steps since the last score step
    float slowingSpeed = 0, slowingStep = 0; // island skid: speed (units/s) and its fall per second
    float fVelocity = 0;                     // smoothing state of the speed during comet and mask
    bool island = false;                     // crashed on an island
    bool whirlpool = false;                  // caught by a whirlpool

    static void Describe(platform::TypeBuilder<PlayerController>& t);

    // First frame: a run at once when the last scene asked for it, else the start screen.
    void Start() override;
    // Starts the run: hides the menus, shows the run's HUD, launches the boat, equips it.
    void Go();
    // Shows the selected boat's trigger shapes, wake and shield and starts the waves sound.
    void Equipment();
    // Shows the totals and the high score in the menus' bar.
    void Status();
    // A mud mark under the boat, turned at random, left on the mud patch (slipping animation).
    void LeaveTrail();
    // Slipping is over: lane changes are allowed again (slipping animation).
    void EndSlipping();
    // The invulnerable blinking is over (blinking animation).
    void EndBlinking();

    void Update() override;      // the motion step (run/BoatMotion.h)
    void FixedUpdate() override; // the score step
    // Pickups, release triggers, storms, walls and hazards, by tag (run/BoatContacts.h). Does
    // nothing while the boat is dead.
    void OnTriggerEnter2D(platform::Collider2D& other) override;

    // The crash: stops the boat, input, power-ups and enemies; the power-ups schedule the free
    // rebirth (1 s) or the continue offer (2 s). Reports the mission event Died.
    void Death();
    // The crash look of rocks, wrecks, enemies and walls: a splash of water, the boat sinks.
    void WaterExplosion();
    // The crash look of a barrel: a fire explosion (the sprite is hidden by the caller).
    void FireExplosion();
    // The run goes on after a crash: middle lane, blinking and immune, everything resumed.
    void Reborn();
    // Leaves the storm: its sound stops, the birds and the music come back, the storm cloud
    // hides.
    void EndStorm();

    bool DeveloperMode() const override { return debug && debug->activeSelf(); }
    // What core/ reads of the run (core/RunView.h).
    bool RunPlaying() const override { return playing; }
    bool RunInStorm() const override { return storm; }
    bool TotalsShown() const override { return overallBar && overallBar->activeSelf(); }
    void ShowTotal(bool coins, int value) override;
    // Where `speed` stands between `minSpeed` (0) and `maxSpeed` (1), clamped to [0, 1].
    float SpeedPosition() const;
};

} // namespace game
