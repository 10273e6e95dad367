#pragma once
// TrainingCommands: the training's input area. A horizontal swipe changes lane as in the run
// (run/LaneChange.h): one lane change per touch, timed by the boat's turn animation, and at the
// edge of the sea a turn into the wall that bounces back. Unlike the run there are no keys, no double tap and
// no downward swipe, and a lane change plays the training's own sound.

#include "platform/object/TypeBuilder.h"
#include "platform/ui/PointerHandler.h"

namespace game {

enum class TurnDirection : int; // run/LaneChange.h
class TrainingController;

class TrainingCommands : public platform::Component, public platform::PointerHandler {
    PLATFORM_COMPONENT(TrainingCommands)
public:
    static constexpr float kTurnVolume = 0.35f;

    platform::Ref<TrainingController> tc;
    int currentRoute = 1;  // lane: 0 left, 1 middle, 2 right
    bool leftRight = true; // input is accepted
    bool kickLeft =
        false; // bumped the left wall: further left turns at the edge are ignored until a right one
    bool kickRight = false; // the same for the right wall
    bool refused = true;    // a turn into a wall is under way; only then does a wall contact count
    bool drag = true;       // the current touch may still give a lane change

    static void Describe(platform::TypeBuilder<TrainingCommands>& t);

    // Requests a lane change (run/LaneChange.h).
    void Turn(TurnDirection turn);
    // The same by code, 1 left or 0 right, for scripts and content (the reflected "Turn");
    // another code is ignored.
    void TurnCode(int turn);

    unsigned PointerHooks() const override { return platform::PointerHook::Up | platform::PointerHook::Drag; }
    void OnPointerUp(const platform::PointerEvent& event) override;
    void OnDrag(const platform::PointerEvent& event) override;
};

} // namespace game
