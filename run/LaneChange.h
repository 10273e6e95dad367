#pragma once
// Lane changes by swipe, shared by the run's input area and the training's. A touch whose drag
// lies farther than kSwipePixels from its press is a swipe, read once per touch; a mostly
// horizontal one asks for a lane change. A change plays the boat's turn state for the lane and
// the direction ("Turn Left 1" from the right lane, "Turn Left 2" from the middle one); at the
// edge of the sea "Turn Left 3" / "Turn Right 3" pushes the boat into the wall, which bounces
// it back. With steering by taps, a tap asks for a change toward the half of the screen it
// falls on, timed by the same rule. Timing: run/TurnTiming.h.

#include "platform/object/Vector.h"

#include <optional>

namespace platform {
class Animator;
}

namespace game {

// A lane change's direction; the values are the codes the input areas' Turn operation takes.
enum class TurnDirection : int { Right = 0, Left = 1 };

// The direction of code `code` (1 left, 0 right); none for another code.
std::optional<TurnDirection> TurnFromCode(int code);

constexpr float kSwipePixels = 30; // a drag farther than this from the press is a swipe

enum class Swipe { None, Left, Right, Up, Down };

// The swipe a drag from the press (screen pixels, y up) makes: None while it is no longer than
// kSwipePixels or exactly diagonal.
Swipe ReadSwipe(platform::Vec2 drag);

// The swipe rule of a lane input area, for one drag event of a touch: while the touch may still
// act (`canAct`) and lane changes are accepted, a horizontal swipe calls `turn` with its
// direction and uses up the touch. Returns the swipe read, for the area's other gestures; None
// when the touch may not act.
template <class Turn> Swipe LaneSwipe(platform::Vec2 drag, bool& canAct, bool leftRight, Turn&& turn) {
    if (!canAct || !leftRight)
        return Swipe::None;
    Swipe swipe = ReadSwipe(drag);
    if (swipe == Swipe::Left || swipe == Swipe::Right) {
        turn(swipe == Swipe::Left ? TurnDirection::Left : TurnDirection::Right);
        canAct = false;
    }
    return swipe;
}

// The lane change a tap at `position` (screen pixels) asks for while steering by taps:
// Swipe::Left on the left half of a screen `screenWidth` pixels wide, Swipe::Right on the right
// half, None exactly on the middle line.
Swipe ReadTap(platform::Vec2 position, float screenWidth);

// The lane state a request reads and changes, the fields of the component that takes the input.
struct LaneFields {
    int& route;      // the boat's lane: 0 left, 1 middle, 2 right
    bool& kickLeft;  // bounced off the left wall: left turns at the edge are ignored until a right one
    bool& kickRight; // the same for the right wall
    bool& refused;   // set when a turn into a wall starts; the wall contact reads it
};

enum class LaneTurn { Dropped, Moved, IntoWall };

// Asks for a lane change toward `turn` and plays its turn state on `boat`, at
// the speed position `p` (0 to 1). Dropped without a boat, too early in the previous turn
// (TurnAllowed) or into a wall while `wallOpen` is false or the wall has just kicked the boat back.
LaneTurn RequestTurn(LaneFields lane, platform::Animator* boat, float p, TurnDirection turn,
                     bool wallOpen = true);

} // namespace game
