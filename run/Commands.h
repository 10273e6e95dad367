#pragma once
// Commands: the player's touches on the run's full-screen input area. A horizontal swipe changes
// lane (run/LaneChange.h), a double tap uses a bubble shield and a downward swipe ends a mask
// dive early. With steering by taps on (core/Comfort.h) a single tap changes lane toward
// its half of the screen; the second tap of a double tap raises the shield instead. During a dive the boat
// does not turn into the walls. In developer mode the arrow keys and A / D change lanes too.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

namespace game {

enum class TurnDirection : int; // run/LaneChange.h
class Scripts;

class Commands : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(Commands)
public:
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

    // Requests a lane change (run/LaneChange.h).
    void Turn(TurnDirection turn);
    // The same by code, 1 left or 0 right, for scripts and content (the reflected "Turn");
    // another code is ignored.
    void TurnCode(int turn);

    void Update() override; // developer keys

    unsigned PointerHooks() const override {
        return platform::PointerHook::Up | platform::PointerHook::Click | platform::PointerHook::Drag;
    }
    void OnPointerClick(const platform::PointerEvent& event) override;
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
};

} // namespace game
