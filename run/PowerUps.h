#pragma once
// PowerUps: the six power-ups of a run and their HUD bars. The bubble shield, the comet and the
// rocket are carried in stock (DontDestroy) and used on request; the diving mask, the coin
// magnet and X2 are picked up on the sea (their start steps are the contact handler's, helped
// by FillBar). Each bar's animation is its power-up's clock: the bars' controller invokes the
// Pause and End operations below when a phase of a bar ends. Asking for a carried power-up
// with none left pauses the run and opens its need panel. A crash freezes the running bars and
// decides between the shield's free rebirth and the continue offer; a rebirth resumes them.
//
// The scene and the bars' animation events know it by these fields and operations; each
// power-up's logic has a file of its own: run/BubbleShield.cpp, run/CometFlight.cpp,
// run/RocketBoost.cpp, and the ends of the mask, magnet and X2 in run/PickedPowerUps.cpp (their
// starts are the pickups', run/BoatPickups.cpp). The bars, the need panels, the crash and the
// rebirth are here in run/PowerUps.cpp.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

namespace platform {
class Animator;
class Text;
} // namespace platform

namespace game {

class Scripts;

class PowerUps : public platform::Component {
    PLATFORM_COMPONENT(PowerUps)
public:
    // --- scene content -------------------------------------------------------------------
    Ref<Scripts> s;
    // The bars' controller, one layer per bar: 0 bubble, 2 comet, 4 rocket, 5 mask, 6 magnet, 7 X2.
    Ref<platform::Animator> anim;
    // The multiplier label's controller: layer 0 "Scale" (a pulse), layer 1 "Color 1".."Color 3".
    Ref<platform::Animator> multiplierAnim;
    // The six bars; a bar is shown exactly while its power-up runs (or, for the comet and the
    // rocket, while it can be used in this run).
    Ref<platform::GameObject> bubbleBar, cometBar, rocketBar, maskBar, magnetBar, x2Bar;
    Ref<platform::GameObject> magnet;     // carries the Magnet and its pull area
    Ref<platform::GameObject> freeBubble; // the free-bubbles offer in the need-bubbles panel
    Ref<platform::Text> bubbleHaveText, cometHaveText, rocketHaveText; // stock on the bars
    Ref<platform::Text> youHaveBubble, youHaveComet, youHaveRocket;    // stock in the need panels
    platform::Color c0, c3, c5, c7; // multiplier label: at the start, after rockets 1, 2 and 3
    // --- flight targets (dive offset height in units, speeds in units/s) --------------------
    float cometTargetPos = 0;   // height the comet climbs to; -1 once the top is reached
    float cometTargetSpeed = 0; // speed steered toward during the climb
    float cometRealSpeed = 0;   // speed steered toward after the top
    float maskTargetPos = 0;    // height held while the mask runs; -1 once it ends
    float maskTargetSpeed = 0;  // speed steered toward while the mask runs
    float maskRealSpeed = 0;    // the boat's speed when the mask was picked up
    // --- run state -------------------------------------------------------------------------
    bool bubbleFree = false;           // the need panel's free bubbles were granted in this run
    Ref<platform::GameObject> balloon; // the selected boat's shield; set when the run starts
    int cometUsed = 0, rocketUsed = 0; // used in this run
    float bubbleReborn = 1;            // normalised time of the bubble bar at the crash; 1: none
    float magnetReborn = 1;            // the same for the magnet bar
    float x2Reborn = 1;                // the same for the X2 bar
    bool bubble = false, comet = false, rocket = false; // in use: a second use is ignored

    static constexpr int kMaxPerRun = 3; // comets, and rockets, a run allows

    static void Describe(platform::TypeBuilder<PowerUps>& t);

    // Raises the bubble shield (a double tap during a live run).
    void Bubble();
    // Uses a comet: under water, up and far ahead, landing blinking (the comet bar's button).
    // Refused with the need cue, nothing spent, while the mask holds the boat under water.
    void Comet();
    // Uses a rocket: +3, +5, then +7 on the score multiplier for the rest of the run.
    void Rocket();
    // One second into the run: shows the comet and rocket bars of a player who has or has used them.
    void CometRocket();
    void PauseBubble(); // the shield phase is over: the shield goes, the bar closes
    void EndBubble();   // the bar has closed: a new shield may be raised
    void PauseComet();  // the comet bar's clock stops; another comet may go (at most three a run)
    void PauseRocket(); // the same for the rocket
    void EndComet();    // hides the comet bar
    void EndRocket();   // hides the rocket bar
    // The mask ends (its bar ran out, or a downward swipe): the boat steers back up to the
    // speed it had at the pickup.
    void EndMask();
    // The magnet bar ran out; the magnet itself delivers the coins it holds, then switches off.
    void EndMagnet();
    void EndX2(); // X2 ends: the score counts single again
    // The boat crashed: freezes and remembers the running bars; with the shield up, a free
    // rebirth in 1 s, else the continue offer in 2 s.
    void StopPowerUps();
    // The boat is reborn: the remembered bars run on from where they stood, and the comet and
    // rocket bars come back as at the start of the run.
    void ContinuePowerUps();

    // Plays a bar's fill `state` on `layer` from `normalizedTime` at the speed of the duration
    // `level` (0..6): parameter `parameter` = 7 / (level + 1), so level 0 runs seven times as
    // fast as level 6.
    void FillBar(const char* state, int layer, const char* parameter, int level, float normalizedTime = 0);
    // Shows or hides the shield's sprite; the shield stays up either way (hidden under water).
    void ShowShieldSprite(bool on);
    // Shows `bar` in the first place among its sibling bars.
    static void ShowFirst(const Ref<platform::GameObject>& bar);

private:
    // Which carried power-up a request is about.
    enum class Carried { Bubble, Comet, Rocket };
    // Shows the comet and rocket bars of a player who has or has used them, while this run
    // allows more.
    void ShowCarried();
    // None left: the run stops (time scale 0, sound off) and the need panel opens with "0".
    void NeedPanel(Carried kind);
};

} // namespace game
