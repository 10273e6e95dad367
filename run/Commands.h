#pragma once
// Commands: the player's touches on the run's full-screen input area. A horizontal swipe changes
// lane, a double tap uses a bubble shield and a downward swipe ends a mask dive early. A lane
// change is an animation of the boat chosen by the lane and the direction; at the edge of the
// sea a "refused" animation pushes the boat toward the wall instead. In developer mode the arrow
// keys and A / D change lanes too.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

namespace game {

class Scripts;

class Commands : public platform::Component, public platform::PointerHandler {
    MARLUNE_COMPONENT(Commands)
public:
    static constexpr int kLeft = 1;                  // Turn's direction toward lane 0
    static constexpr int kRight = 0;                 // Turn's direction toward lane 2
    static constexpr float kSwipePixels = 30;        // a drag farther than this from the press acts
    static constexpr float kTapPixels = 10;          // a tap moves less than this between press and release
    static constexpr float kDoubleTapSeconds = 0.3f; // taps closer than this use a bubble shield

    platform::Ref<Scripts> s;
    int currentRoute = 1;   // lane: 0 left, 1 middle, 2 right
    bool leftRight = false; // lane changes are accepted
    bool kickLeft = false;  // just kicked back from the left wall: left requests at the edge are ignored
    bool kickRight = false; // the same for the right wall
    bool refused = true;    // a refused edge request is under way; the next wall contact splashes
    float lastClick = 0;    // real time of the previous tap, seconds
    bool drag = true;       // the current touch may still give a swipe action

    static void Describe(platform::TypeBuilder<Commands>& t);

    // Requests a lane change: kLeft (1) or kRight (0). Dropped too early in the previous turn.
    void Turn(int turn);

    void Update() override; // developer keys

    unsigned PointerHooks() const override {
        return platform::PointerHook::Up | platform::PointerHook::Click | platform::PointerHook::Drag;
    }
    void OnPointerClick(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;

private:
    // Plays a turn state from its start with the playback factor `k`.
    void PlayTurn(const char* state, float k);
};

} // namespace game
