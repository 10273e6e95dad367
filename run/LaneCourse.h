#pragma once
// LaneCourse: the boat's way through the sea seen as three lanes, each closed over stretches of
// the boat's forward position, and the lane changes that get it through. One model serves the
// content check (every segment can be sailed) and the autopilot (which lane change to make now).
//
// A lane is closed where a hazard's trigger shape would meet the boat's: static hazards where
// they lie (mud too, as it takes the steering away), an enemy where it meets the boat after its
// trigger released it. A lane change lasts `turnSeconds`; while it is under way the boat counts
// as in both lanes, and the next one may start once `chainFraction` of it is done, as the lane
// input's timing gate allows.

#include "platform/object/Vector.h"

#include <array>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
}

namespace game {

// Where one lane is closed: positions of the boat's centre along the sea, open interval.
struct LaneBlock {
    float low, high;
};

struct LaneCourse {
    float length = 0; // a segment's length (its "End" marker); 0 for a stretch of live sea
    std::array<std::vector<LaneBlock>, 3> lanes;

    // Adds the blocks of `other`, moved `offset` units along the sea.
    void Append(const LaneCourse& other, float offset);
};

// How a lane change goes at one speed.
struct LaneTiming {
    float speed = 0;         // units per second
    float turnSeconds = 0;   // one lane change
    float chainFraction = 0; // share of a change after which the next may start

    // The game's timing at speed position `p` (0 slowest, 1 fastest): the turn clip of
    // `turnClipSeconds` played at 1.5 + 0.25 p, the next change allowed at 0.6 - 0.2 p.
    static LaneTiming At(float p, float minSpeed, float maxSpeed, float turnClipSeconds);
};

// The tags of the hazards that stay where they lie.
bool IsStaticHazardTag(std::string_view tag);

// The course of `segment` (a segment template's prototype or a live segment) for a boat whose
// trigger shape has the half extents `boatHalf`. Positions are those of the shapes' bounds:
// segment-local for a prototype at the origin, world positions for a live one. Enemies must not
// have been released yet.
LaneCourse ReadLaneCourse(const platform::GameObject& segment, platform::Vec2 boatHalf);

// Where the boat stands: its lane and what its lane changes under way still hold.
struct LaneState {
    int lane = 1;
    std::array<float, 3> busySeconds{}; // a lane is taken this long yet by a change under way
    float gateSeconds = 0;              // the next change may start after this long
};

// What the search found from a state.
struct LanePlan {
    bool clear = false; // some sequence of changes reaches `to` with none under way
    int firstTurn = 0;  // -1 toward lane 0, +1 toward lane 2, 0 none: the first change of the best way
    float firstTurnSeconds = 0; // when it starts, from now
    float reached = 0;          // how far the best way gets (`to` when clear)
    int turns = 0;              // lane changes on the best way
};

// Searches the lane changes from `state` at position `from` up to `to`, in steps of 1/120 s.
// The best way is clear with the fewest changes, preferring to end in `preferredLane`; without a
// clear way, the one that gets farthest.
LanePlan PlanLanes(const LaneCourse& course, float from, float to, const LaneState& state,
                   const LaneTiming& timing, int preferredLane = -1);

// Sails `course` from `from` to `to` as a player who sees `lookahead` units ahead of the boat:
// whenever something new comes into sight it plans on what is in sight (PlanLanes, preferring
// the middle lane) and makes the first change of the best way when it is due, as the autopilot
// does. Returns where the boat was caught,
// or `to` when it got through.
float SailOnline(const LaneCourse& course, float from, float to, LaneState state, const LaneTiming& timing,
                 float lookahead);

} // namespace game
