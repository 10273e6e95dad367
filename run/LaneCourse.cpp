#include "run/LaneCourse.h"

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "run/Enemy.h"
#include "run/SegmentMap.h"

#include <algorithm>
#include <cmath>

namespace game {

using platform::Bounds2D;
using platform::GameObject;
using platform::Vec2;

// Leaves length as it is. The other course must not be this one, since adding to a list while
// walking it breaks the walk.
void LaneCourse::Append(const LaneCourse& other, float offset) {
    for (int lane = 0; lane < 3; ++lane)
        for (const LaneBlock& b : other.lanes[lane])
            lanes[lane].push_back({b.low + offset, b.high + offset});
}

// With speeds from 10 to 20 and a clip of 1.3 s, p = 0.5 gives 15 units per second, a change of
// 0.8 s and the next start after half of it.
LaneTiming LaneTiming::At(float p, float minSpeed, float maxSpeed, float turnClipSeconds) {
    return {minSpeed + p * (maxSpeed - minSpeed), turnClipSeconds / (1.5f + 0.25f * p), 0.6f - 0.2f * p};
}

bool IsStaticHazardTag(std::string_view tag) {
    for (const char* t : {"Rock", "BrokenShip", "Barrel", "Island", "Whirlpool", "Mud"})
        if (tag == t)
            return true;
    return false;
}

namespace {

// Starts at the parent, so the object's own tag does not count. An enemy below a trigger moves
// once released and must not be entered as a fixed block too.
bool UnderTrigger(const GameObject& object) {
    for (platform::Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().tag() == "EnemyGo")
            return true;
    return false;
}

// Widens the shape by half the boat's width on both sides, so one shape can close several lanes.
// With a half width of 1, a shape from x = -0.5 to 2.2 closes each lane centred between -1.5 and
// 3.2.
void Close(LaneCourse& course, const Bounds2D& shape, Vec2 boat, float low, float high) {
    for (int lane = 0; lane < 3; ++lane)
        if (shape.min.x <= kLaneX[lane] + boat.x && shape.max.x >= kLaneX[lane] - boat.x)
            course.lanes[lane].push_back({low, high});
}

} // namespace

LaneCourse ReadLaneCourse(const GameObject& segment, Vec2 boat) {
    LaneCourse course;
    if (platform::Transform* end = segment.transform().Find("End"))
        course.length = end->localPosition().y;
    std::vector<platform::BoxCollider2D*> shapes;
    segment.GetComponentsInChildren(shapes, true);
    for (platform::BoxCollider2D* shape : shapes) {
        const GameObject& object = shape->gameObject();
        Bounds2D b = shape->bounds();
        if (IsStaticHazardTag(object.tag()) || (object.tag() == "Enemy" && !UnderTrigger(object))) {
            // Half the boat's length is added at both ends: a shape from 30 to 32 with a half
            // length of 1 closes 29 to 33.
            Close(course, b, boat, b.min.y - boat.y, b.max.y + boat.y);
        } else if (object.tag() == "EnemyGo") {
            float release = b.min.y - boat.y; // the boat's centre when its shape meets the trigger
            std::vector<Enemy*> enemies;
            object.GetComponentsInChildren(enemies, true);
            for (Enemy* enemy : enemies) {
                auto* body = enemy->gameObject().GetComponent<platform::BoxCollider2D>();
                if (!body)
                    continue;
                // Released, it comes down at m times the boat's speed: the gap closes at 1 + m.
                Bounds2D e = body->bounds();
                float m = enemy->speedMultiplier;
                // Solves for the boat position at which the edges meet. With release 10, m = 1, an
                // enemy from 30 to 32 and a half length of 1, the lane is closed from 19.5 to
                // 21.5. A start before the release is cut off, as the enemy is not moving yet.
                float low = (e.min.y - boat.y + m * release) / (1 + m);
                float high = (e.max.y + boat.y + m * release) / (1 + m);
                Close(course, e, boat, std::max(low, release), high);
            }
        }
    }
    return course;
}

namespace {

constexpr float kStep = 1.0f / 120;

// Rounds up, so a change is not planned as shorter than it is: 0.51 s is 61.2 steps and becomes
// 62. Negative times count as 0.
int Steps(float seconds) {
    return std::max(0, static_cast<int>(std::ceil(seconds / kStep)));
}

struct SearchState {
    int lane;
    std::array<int, 3> busy; // steps left in which the lane is taken by a change under way
    int gate;                // steps left before another change may start
    int first;               // the first change of the way that led here
    int firstStep;           // the step it started in
    int turns;
    // Everything this one can still do, `other` can too.
    bool Covers(const SearchState& other) const {
        return lane == other.lane && gate <= other.gate && busy[0] <= other.busy[0] &&
               busy[1] <= other.busy[1] && busy[2] <= other.busy[2];
    }
    int Load() const { return gate + busy[0] + busy[1] + busy[2]; }
    bool Settled() const { return busy == std::array<int, 3>{}; }
    // Lighter load first, then fewer turns.
    long long Order() const { return static_cast<long long>(Load()) << 32 | static_cast<unsigned>(turns); }
};

// The best of `states`: settled before unsettled, then in the preferred lane, then fewest turns.
const SearchState& Best(const std::vector<SearchState>& states, int preferredLane) {
    auto rank = [&](const SearchState& s) {
        return std::array<int, 3>{s.Settled() ? 0 : 1, s.lane == preferredLane ? 0 : 1, s.turns};
    };
    // The arrays compare entry by entry, so a later criterion only breaks ties in the earlier
    // ones. A preferred lane of -1 matches no lane and leaves the choice to the turns.
    return *std::min_element(states.begin(), states.end(),
                             [&](const SearchState& a, const SearchState& b) { return rank(a) < rank(b); });
}

// The search's working space, kept from call to call: a plan is made every frame.
struct Scratch {
    std::array<std::vector<LaneBlock>, 3> near;
    std::vector<SearchState> now, next, kept;
};

// Whether a lane is closed at each position searched, the positions rising: each lane's blocks
// sorted by their start, so that the ones begun are a prefix that grows as the search goes.
class ClosedLanes {
public:
    explicit ClosedLanes(std::array<std::vector<LaneBlock>, 3>& near) : near_(near) {
        for (std::vector<LaneBlock>& blocks : near_)
            std::sort(blocks.begin(), blocks.end(),
                      [](const LaneBlock& a, const LaneBlock& b) { return a.low < b.low; });
    }
    bool At(int lane, float y) {
        const std::vector<LaneBlock>& blocks = near_[lane];
        size_t& begun = begun_[lane];
        while (begun < blocks.size() && blocks[begun].low < y)
            ++begun;
        // Among the blocks begun, one still open; the search never goes back.
        for (size_t i = 0; i < begun; ++i)
            if (y < blocks[i].high)
                return true;
        return false;
    }

private:
    std::array<std::vector<LaneBlock>, 3>& near_;
    std::array<size_t, 3> begun_{};
};

} // namespace

LanePlan PlanLanes(const LaneCourse& course, float from, float to, const LaneState& state,
                   const LaneTiming& timing, int preferredLane) {
    const int turnSteps = Steps(timing.turnSeconds);
    const int chainSteps = Steps(timing.turnSeconds * timing.chainFraction);
    const float advance = timing.speed * kStep;
    const int steps = advance > 0 ? static_cast<int>(std::ceil((to - from) / advance)) : 0;

    thread_local Scratch scratch;
    SearchState start{state.lane, {}, Steps(state.gateSeconds), 0, 0, 0};
    for (int lane = 0; lane < 3; ++lane)
        start.busy[lane] = Steps(state.busySeconds[lane]);
    // Only the blocks that reach into the stretch searched.
    std::array<std::vector<LaneBlock>, 3>& near = scratch.near;
    for (int lane = 0; lane < 3; ++lane) {
        near[lane].clear();
        for (const LaneBlock& b : course.lanes[lane])
            if (b.high > from && b.low < from + steps * advance)
                near[lane].push_back(b);
    }
    ClosedLanes closedAt(near);
    std::vector<SearchState>&now = scratch.now, &next = scratch.next, &kept = scratch.kept;
    now.assign(1, start);
    int lastStep = 0;
    bool dead = false; // every way was caught: `now` holds the last states alive
    for (int i = 0; i <= steps; ++i) {
        float y = from + i * advance;
        std::array<bool, 3> closed{};
        for (int lane = 0; lane < 3; ++lane)
            closed[lane] = closedAt.At(lane, y);
        next.clear();
        for (const SearchState& s : now) {
            bool hit = closed[s.lane];
            for (int lane = 0; lane < 3; ++lane)
                hit = hit || (s.busy[lane] > 0 && closed[lane]);
            if (hit)
                continue;
            SearchState on = s;
            for (int& b : on.busy)
                b = std::max(b - 1, 0);
            on.gate = std::max(on.gate - 1, 0);
            next.push_back(on);
            if (s.gate > 0)
                continue;
            for (int to : {s.lane - 1, s.lane + 1}) {
                if (to < 0 || to > 2)
                    continue;
                SearchState turn = on;
                turn.busy[s.lane] = std::max(turn.busy[s.lane], turnSteps - 1);
                turn.busy[to] = std::max(turn.busy[to], turnSteps - 1);
                turn.gate = chainSteps - 1;
                turn.lane = to;
                if (s.first == 0) {
                    turn.first = to - s.lane;
                    turn.firstStep = i;
                }
                ++turn.turns;
                next.push_back(turn);
            }
        }
        // Only the states no other one covers matter.
        std::sort(next.begin(), next.end(),
                  [](const SearchState& a, const SearchState& b) { return a.Order() < b.Order(); });
        kept.clear();
        for (const SearchState& s : next)
            if (std::none_of(kept.begin(), kept.end(), [&](const SearchState& k) { return k.Covers(s); }))
                kept.push_back(s);
        if (kept.empty()) {
            dead = true;
            break;
        }
        now.swap(kept);
        lastStep = i;
    }
    LanePlan plan;
    const SearchState& best = Best(now, preferredLane);
    plan.clear = !dead && best.Settled();
    plan.firstTurn = best.first;
    plan.firstTurnSeconds = best.firstStep * kStep;
    plan.turns = best.turns;
    plan.reached = plan.clear ? to : from + lastStep * advance;
    return plan;
}

float SailOnline(const LaneCourse& course, float from, float to, LaneState state, const LaneTiming& timing,
                 float lookahead) {
    const float advance = timing.speed * kStep;
    const int steps = advance > 0 ? static_cast<int>(std::ceil((to - from) / advance)) : 0;
    // No real count equals this value, so the first step makes a plan.
    size_t sighted = ~size_t{0}; // blocks in sight at the last plan
    LanePlan plan;
    int planStep = 0;
    LaneCourse seen;
    for (int i = 0; i <= steps; ++i) {
        float y = from + i * advance;
        for (int lane = 0; lane < 3; ++lane) {
            bool taken = lane == state.lane || state.busySeconds[lane] > 0;
            for (const LaneBlock& b : course.lanes[lane])
                if (taken && b.low < y && y < b.high)
                    return y;
        }
        // What has come into sight: everything that starts within the look-ahead. The plan is
        // made again whenever something new comes into sight and after each change.
        size_t count = 0;
        // Blocks already passed stay in the count, so it changes when one comes into sight but not
        // when one falls behind.
        for (int lane = 0; lane < 3; ++lane)
            for (const LaneBlock& b : course.lanes[lane])
                count += b.low < y + lookahead;
        if (count != sighted) {
            sighted = count;
            for (int lane = 0; lane < 3; ++lane) {
                seen.lanes[lane].clear();
                for (const LaneBlock& b : course.lanes[lane])
                    if (b.low < y + lookahead && b.high > y)
                        seen.lanes[lane].push_back(b);
            }
            plan = PlanLanes(seen, y, y + lookahead, state, timing, 1);
            planStep = i;
        }
        int target = state.lane + plan.firstTurn;
        // A change planned for step 12 is due 12 steps after the plan. The half step absorbs
        // rounding that could otherwise delay it by a step.
        if (plan.firstTurn != 0 && (i - planStep) * kStep >= plan.firstTurnSeconds - kStep / 2 &&
            state.gateSeconds <= 0 && target >= 0 && target <= 2) {
            state.busySeconds[state.lane] = std::max(state.busySeconds[state.lane], timing.turnSeconds);
            state.busySeconds[target] = std::max(state.busySeconds[target], timing.turnSeconds);
            state.gateSeconds = timing.turnSeconds * timing.chainFraction;
            state.lane = target;
            sighted = ~size_t{0}; // plan the rest from the new state
        }
        // Counted down after the change is made, so the current step is already part of it, as in
        // PlanLanes.
        for (float& b : state.busySeconds)
            b = std::max(b - kStep, 0.0f);
        state.gateSeconds = std::max(state.gateSeconds - kStep, 0.0f);
    }
    return to;
}

} // namespace game
