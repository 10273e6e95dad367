#pragma once
// Lane changes by swipe, shared by the run's input area and the training's. A touch whose drag
// lies farther than kSwipePixels from its press is a swipe, read once per touch; a mostly
// horizontal one asks for a lane change. A change plays the boat's turn state for the lane and
// the direction ("Turn Left 1" from the right lane, "Turn Left 2" from the middle one); at the
// edge of the sea "Turn Left 3" / "Turn Right 3" pushes the boat into the wall, which bounces
// it back. Timing: run/TurnTiming.h.

#include "platform/object/Vector.h"

namespace platform {
class Animator;
}

namespace game {

constexpr int kTurnLeft = 1;       // a lane change toward lane 0
constexpr int kTurnRight = 0;      // a lane change toward lane 2
constexpr float kSwipePixels = 30; // a drag farther than this from the press is a swipe

enum class Swipe { None, Left, Right, Up, Down };

// The swipe a drag from the press (screen pixels, y up) makes: None while it is no longer than
// kSwipePixels or exactly diagonal.
Swipe ReadSwipe(platform::Vec2 drag);

// The lane state a request reads and changes, the fields of the component that takes the input.
struct LaneFields {
    int& route;      // the boat's lane: 0 left, 1 middle, 2 right
    bool& kickLeft;  // bounced off the left wall: left turns at the edge are ignored until a right one
    bool& kickRight; // the same for the right wall
    bool& refused;   // set when a turn into a wall starts; the wall contact reads it
};

enum class LaneTurn { Dropped, Moved, IntoWall };

// Asks for a lane change toward kTurnLeft or kTurnRight and plays its turn state on `boat`, at
// the speed position `p` (0 to 1). Dropped without a boat, too early in the previous turn
// (TurnAllowed) or into a wall while `wallOpen` is false or the wall has just kicked the boat back.
LaneTurn RequestTurn(LaneFields lane, platform::Animator* boat, float p, int turn, bool wallOpen = true);

} // namespace game
