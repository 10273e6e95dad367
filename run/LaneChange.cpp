/*
 * Turns raw drags and taps into directions and carries out lane changes. ReadSwipe and ReadTap
 * only classify input and hold no state; RequestTurn checks timing and lane, updates the caller's
 * fields and starts the matching animation.
 */
#include "run/LaneChange.h"

#include "platform/anim/Animator.h"
#include "run/TurnTiming.h"

#include <cmath>

namespace game {

Swipe ReadSwipe(platform::Vec2 drag) {
    // A drag of exactly kSwipePixels is still no swipe.
    if (drag.Length() <= kSwipePixels)
        return Swipe::None;
    float ax = std::fabs(drag.x), ay = std::fabs(drag.y);
    if (ax > ay)
        return drag.x > 0 ? Swipe::Right : Swipe::Left;
    if (ay > ax)
        return drag.y > 0 ? Swipe::Up : Swipe::Down;
    return Swipe::None;
}

Swipe ReadTap(platform::Vec2 position, float screenWidth) {
    float middle = screenWidth / 2;
    if (position.x < middle)
        return Swipe::Left;
    return position.x > middle ? Swipe::Right : Swipe::None;
}

std::optional<TurnDirection> TurnFromCode(int code) {
    if (code == static_cast<int>(TurnDirection::Left))
        return TurnDirection::Left;
    if (code == static_cast<int>(TurnDirection::Right))
        return TurnDirection::Right;
    return std::nullopt;
}

LaneTurn RequestTurn(LaneFields lane, platform::Animator* boat, float p, TurnDirection turn, bool wallOpen) {
    // LaneFields holds references, so these writes reach the caller. The opposite wall's kick is
    // cleared before the timing check, so even a dropped request lifts it.
    bool left = turn == TurnDirection::Left;
    if (left)
        lane.kickRight = false;
    else
        lane.kickLeft = false;
    if (!boat || !TurnAllowed(*boat, p))
        return LaneTurn::Dropped;

    const char* state = nullptr;
    LaneTurn result = LaneTurn::Moved;
    if (left ? lane.route > 0 : lane.route < 2) {
        // The state is picked from the lane being left, so this must precede the change of route.
        if (left)
            state = lane.route == 1 ? "Turn Left 2" : "Turn Left 1";
        else
            state = lane.route == 1 ? "Turn Right 2" : "Turn Right 1";
        lane.route += left ? -1 : 1;
    } else if (wallOpen && !(left ? lane.kickLeft : lane.kickRight)) {
        // route stays as it is here, since the boat does not leave its lane.
        state = left ? "Turn Left 3" : "Turn Right 3";
        lane.refused = true;
        result = LaneTurn::IntoWall;
    } else {
        return LaneTurn::Dropped;
    }
    boat->SetFloat("Turn", TurnFactor(p));
    boat->Play(state, 0, 0);
    return result;
}

} // namespace game
