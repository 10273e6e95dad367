#pragma once
// PowerUps: the carried power-ups and their bars. The multiplier colours, the flight targets, the
// selected boat's shield, the bars the pickups show, the end of a mask dive and what a crash
// decides (free rebirth under the shield, else the continue offer) are here; using the carried
// power-ups is not yet: Bubble only counts the requests, and a crash does not freeze the magnet
// and X2 bars yet.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Animator;
class Text;
} // namespace platform

namespace game {

class Scripts;

class PowerUps : public platform::Component {
    MARLUNE_COMPONENT(PowerUps)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Animator> anim; // the bars' controller: layer 0 bubble, 5 mask, 6 magnet, 7 X2
    platform::Ref<platform::Animator> multiplierAnim; // the multiplier label's "Scale" pulse (layer 0)
    platform::Ref<platform::GameObject> bubbleBar;    // showing while a bubble shield runs
    platform::Ref<platform::GameObject> maskBar;      // showing while a mask dive runs
    platform::Ref<platform::GameObject> magnetBar;    // showing while the coin magnet runs
    platform::Ref<platform::GameObject> x2Bar;        // showing while X2 runs
    platform::Ref<platform::GameObject> magnet;       // the coin magnet's pull area
    platform::Ref<platform::Text> cometHaveText;      // the comet stock on the run bar
    platform::Ref<platform::Text> rocketHaveText;     // the rocket stock on the run bar
    platform::Color c0;
    platform::Color c3;
    platform::Color c5;
    platform::Color c7;
    platform::Ref<platform::GameObject> balloon;
    float cometTargetPos = 0;
    float cometTargetSpeed = 0;
    float cometRealSpeed = 0;
    float maskTargetPos = 0;
    float maskTargetSpeed = 0;
    float maskRealSpeed = 0;
    float bubbleReborn = 1; // normalised time of the bubble bar at the crash; 1: nothing to resume
    float magnetReborn = 1; // the same for the magnet bar
    float x2Reborn = 1;     // the same for the X2 bar
    int bubbleRequests = 0; // bubble shields asked for by a double tap

    static void Describe(platform::TypeBuilder<PowerUps>& t);
    void CometRocket();
    // Use a bubble shield (a double tap during a live run).
    void Bubble();
    // Ends the mask dive: hides the mask bar and steers back up to the speed of the pickup.
    void EndMask();
    // The boat crashed: with the shield up, a free rebirth in 1 s (the shield is spent); else the
    // continue offer in 2 s. A bubble bar in its closing phase is remembered and hidden.
    void StopPowerUps();
    // The boat is reborn: a remembered bubble bar runs the rest of its closing phase.
    void ContinuePowerUps();
};

} // namespace game
