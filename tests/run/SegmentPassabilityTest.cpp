// Every segment can be sailed through by a player who changes lanes in time, at the slowest and
// at the fastest speed of the boat; so can the training's course, at its one speed.
//
// The course of a segment is read from its template: the lanes each hazard's trigger shape
// closes to the boat's shape (static hazards where they lie, mud included as it takes the
// steering away; an enemy where it meets the boat after its trigger released it). A lane change
// is timed as the game times it: the boat's turn clip played at 1.5 + 0.25 p times its speed
// (p the speed position between the bounds), a next change allowed once the current one is
// (0.6 - 0.2 p) done, and while one is under way the boat counts as in both lanes. The search
// enters each segment one unit before its near end in any lane, with no change under way, and
// must reach one unit before its far end with none under way, where the next segment's search
// begins: so any segment can follow any other.

#include "platform/anim/AnimatorController.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Template.h"
#include "run/Enemy.h"
#include "run/SegmentMap.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace platform;

namespace {

// Where one lane is closed: boat-centre y, segment-local, open interval.
struct Block {
    float low, high;
};

struct Course {
    float length = 0;
    std::array<std::vector<Block>, 3> lanes;
};

// How a lane change goes at one speed.
struct Timing {
    float speed;         // units per second
    float turnSeconds;   // one lane change
    float chainFraction; // share of a change after which the next may start
};

bool IsStaticHazard(const std::string& tag) {
    for (const char* t : {"Rock", "BrokenShip", "Barrel", "Island", "Whirlpool", "Mud"})
        if (tag == t)
            return true;
    return false;
}

bool UnderTrigger(const GameObject& object) {
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        if (t->gameObject().tag() == "EnemyGo")
            return true;
    return false;
}

void Close(Course& course, const Bounds2D& shape, Vec2 boat, float low, float high) {
    for (int lane = 0; lane < 3; ++lane)
        if (shape.min.x <= game::kLaneX[lane] + boat.x && shape.max.x >= game::kLaneX[lane] - boat.x)
            course.lanes[lane].push_back({low, high});
}

// `boat`: half extents of the boat's trigger shape.
Course ReadCourse(const GameObject& segment, Vec2 boat) {
    Course course;
    Transform* end = segment.transform().Find("End");
    EXPECT_NE(end, nullptr) << segment.name();
    course.length = end ? end->localPosition().y : 0;
    std::vector<BoxCollider2D*> shapes;
    segment.GetComponentsInChildren(shapes, true);
    for (BoxCollider2D* shape : shapes) {
        const GameObject& object = shape->gameObject();
        Bounds2D b = shape->bounds();
        if (IsStaticHazard(object.tag()) || (object.tag() == "Enemy" && !UnderTrigger(object))) {
            Close(course, b, boat, b.min.y - boat.y, b.max.y + boat.y);
        } else if (object.tag() == "EnemyGo") {
            float release = b.min.y - boat.y; // the boat's centre when its shape meets the trigger
            std::vector<game::Enemy*> enemies;
            object.GetComponentsInChildren(enemies, true);
            for (game::Enemy* enemy : enemies) {
                auto* body = enemy->gameObject().GetComponent<BoxCollider2D>();
                EXPECT_NE(body, nullptr) << segment.name() << ": an enemy without a shape";
                if (!body)
                    continue;
                // Released, it comes down at m times the boat's speed: the gap closes at 1 + m.
                Bounds2D e = body->bounds();
                float m = enemy->speedMultiplier;
                float low = (e.min.y - boat.y + m * release) / (1 + m);
                float high = (e.max.y + boat.y + m * release) / (1 + m);
                Close(course, e, boat, std::max(low, release), high);
            }
        }
    }
    return course;
}

bool Passable(const Course& course, int startLane, const Timing& timing) {
    const float dt = 1.0f / 120;
    const int turnSteps = static_cast<int>(std::ceil(timing.turnSeconds / dt));
    const int chainSteps = static_cast<int>(std::ceil(timing.turnSeconds * timing.chainFraction / dt));
    const float start = -1, finish = course.length - 1;
    const int steps = static_cast<int>(std::ceil((finish - start) / (timing.speed * dt)));
    struct State {
        int lane;
        std::array<int, 3> busy; // steps left in which the lane is taken by a change under way
        int gate;                // steps left before another change may start
        // Everything this one can still do, `other` can too.
        bool Covers(const State& other) const {
            return lane == other.lane && gate <= other.gate && busy[0] <= other.busy[0] &&
                   busy[1] <= other.busy[1] && busy[2] <= other.busy[2];
        }
        int Load() const { return gate + busy[0] + busy[1] + busy[2]; }
    };
    std::vector<State> now{{startLane, {0, 0, 0}, 0}}, next, kept;
    for (int i = 0; i <= steps && !now.empty(); ++i) {
        float y = start + i * timing.speed * dt;
        std::array<bool, 3> closed{};
        for (int lane = 0; lane < 3; ++lane)
            for (const Block& b : course.lanes[lane])
                closed[lane] = closed[lane] || (b.low < y && y < b.high);
        next.clear();
        for (const State& s : now) {
            bool hit = closed[s.lane];
            for (int lane = 0; lane < 3; ++lane)
                hit = hit || (s.busy[lane] > 0 && closed[lane]);
            if (hit)
                continue;
            State on = s;
            for (int& b : on.busy)
                b = std::max(b - 1, 0);
            on.gate = std::max(on.gate - 1, 0);
            next.push_back(on);
            if (s.gate > 0)
                continue;
            for (int to : {s.lane - 1, s.lane + 1}) {
                if (to < 0 || to > 2)
                    continue;
                State turn = on;
                turn.busy[s.lane] = std::max(turn.busy[s.lane], turnSteps - 1);
                turn.busy[to] = std::max(turn.busy[to], turnSteps - 1);
                turn.gate = chainSteps - 1;
                turn.lane = to;
                next.push_back(turn);
            }
        }
        // Only the states no other one covers matter.
        std::sort(next.begin(), next.end(),
                  [](const State& a, const State& b) { return a.Load() < b.Load(); });
        kept.clear();
        for (const State& s : next)
            if (std::none_of(kept.begin(), kept.end(), [&](const State& k) { return k.Covers(s); }))
                kept.push_back(s);
        now.swap(kept);
    }
    return std::any_of(now.begin(), now.end(), [](const State& s) { return s.busy == std::array<int, 3>{}; });
}

// The fields the scene `name` sets on its first component of `type`.
nlohmann::json SceneFields(const std::string& name, const std::string& type) {
    std::ifstream scene(MARLUNE_ASSETS_DIR "/Scenes/" + name + ".scene.json");
    nlohmann::json doc = nlohmann::json::parse(scene);
    std::vector<const nlohmann::json*> stack;
    for (const auto& o : doc["objects"])
        stack.push_back(&o);
    while (!stack.empty()) {
        const nlohmann::json& o = *stack.back();
        stack.pop_back();
        if (o.contains("components"))
            for (const auto& c : o.at("components"))
                if (c.value("type", "") == type)
                    return c.value("fields", nlohmann::json::object());
        if (o.contains("children"))
            for (const auto& child : o.at("children"))
                stack.push_back(&child);
    }
    return nlohmann::json::object();
}

// The longest of the four lane-change states of a boat's controller, seconds at speed 1.
float TurnClipSeconds(const AnimatorController& controller) {
    float longest = 0;
    for (const AnimatorState& state : controller.layers.at(0).states)
        for (const char* turn : {"Turn Left 1", "Turn Left 2", "Turn Right 1", "Turn Right 2"})
            if (state.name == turn)
                longest = std::max(longest, state.length());
    return longest;
}

// The game's boat, turn animations and speed bounds, as the content sets them.
class Segments : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Engine engine;
        std::string error;
        for (int n = 0; n < 6; ++n) {
            auto colliders = engine.resources().Load<Template>("Boats/Colliders" + std::to_string(n), error);
            ASSERT_TRUE(colliders) << error;
            auto* shape = colliders->prototype()->GetComponentInChildren<BoxCollider2D>(true);
            ASSERT_NE(shape, nullptr);
            boat.x = std::max(boat.x, shape->size.x / 2);
            boat.y = std::max(boat.y, shape->size.y / 2);
        }
        auto boatAnimations = engine.resources().Load<AnimatorController>("Boats/Boat", error);
        ASSERT_TRUE(boatAnimations) << error;
        turnClip = TurnClipSeconds(*boatAnimations);
        ASSERT_GT(turnClip, 0);

        nlohmann::json boatFields = SceneFields("Marlune", "PlayerController");
        minSpeed = boatFields.value("minSpeed", minSpeed);
        maxSpeed = boatFields.value("maxSpeed", maxSpeed);
        ASSERT_LT(minSpeed, maxSpeed);

        for (int n = 1; n <= 70; ++n) {
            auto segment = engine.resources().Load<Template>("Segments/" + std::to_string(n), error);
            ASSERT_TRUE(segment) << error;
            courses[n - 1] = ReadCourse(*segment->prototype(), boat);
        }
        ready = true;
    }
    void SetUp() override { ASSERT_TRUE(ready) << "the content could not be read"; }

    // p 0 is the slowest speed, 1 the fastest; `slowness` stretches every lane change.
    static Timing At(float p, float slowness = 1) {
        return {minSpeed + p * (maxSpeed - minSpeed), slowness * turnClip / (1.5f + 0.25f * p),
                0.6f - 0.2f * p};
    }

    static inline bool ready = false;
    static inline Vec2 boat;
    static inline float turnClip = 0;
    static inline float minSpeed = 6, maxSpeed = 12; // the boat's construction values, unless the scene says
    static inline std::array<Course, 70> courses;
};

TEST_F(Segments, EveryOneCanBePassedFromEachLaneAtTheSlowestAndFastestSpeed) {
    for (int n = 1; n <= 70; ++n)
        for (float p : {0.0f, 1.0f})
            for (int lane = 0; lane < 3; ++lane)
                EXPECT_TRUE(Passable(courses[n - 1], lane, At(p)))
                    << "segment " << n << ", speed position " << p << ", entering in lane " << lane;
}

TEST_F(Segments, NoHazardClosesALaneOutsideTheStretchEachSearchCovers) {
    for (int n = 1; n <= 70; ++n)
        for (int lane = 0; lane < 3; ++lane)
            for (const Block& b : courses[n - 1].lanes[lane]) {
                EXPECT_GE(b.low, -1) << "segment " << n << ", lane " << lane;
                EXPECT_LE(b.high, courses[n - 1].length - 1) << "segment " << n << ", lane " << lane;
            }
}

TEST_F(Segments, HardOnesLeaveNoLaneClearAndEasyOnesForgiveLaneChangesTwiceAsSlow) {
    for (int n = 1; n <= 40; ++n)
        for (int lane = 0; lane < 3; ++lane)
            EXPECT_FALSE(courses[n - 1].lanes[lane].empty())
                << "hard segment " << n << " leaves lane " << lane;
    for (int n = 41; n <= 55; ++n)
        for (float p : {0.0f, 1.0f})
            for (int lane = 0; lane < 3; ++lane)
                EXPECT_TRUE(Passable(courses[n - 1], lane, At(p, 2)))
                    << "easy segment " << n << ", speed position " << p << ", lane " << lane;
}

// The search is no formality: it refuses what no timing gets through.
TEST_F(Segments, TheSearchRefusesACourseThatCannotBeSailed) {
    Course wall;
    wall.length = 20;
    for (auto& lane : wall.lanes)
        lane.push_back({8, 9});
    EXPECT_FALSE(Passable(wall, 1, At(0)));

    // Two gates, the first open on the left, the second on the right: the boat must cross two
    // lanes between them.
    auto gates = [](float gap) {
        Course c;
        c.length = 40;
        c.lanes[1].push_back({8, 10});
        c.lanes[2].push_back({8, 10});
        c.lanes[0].push_back({10 + gap, 12 + gap});
        c.lanes[1].push_back({10 + gap, 12 + gap});
        return c;
    };
    float fastCrossing = At(1).speed * At(1).turnSeconds * (1 + At(1).chainFraction);
    EXPECT_TRUE(Passable(gates(fastCrossing + 0.3f), 0, At(1)));
    EXPECT_FALSE(Passable(gates(fastCrossing - 0.3f), 0, At(1)));
    EXPECT_FALSE(Passable(gates(fastCrossing + 0.3f), 0, At(1, 1.5f))) << "slower turns do not make it";
}

// The training's fixed course, at the training's one speed, from the middle lane where the boat
// starts: passable, 40 to 60 seconds long, and asking for lane changes both ways.
TEST(TrainingCourse, CanBeSailedFromTheStartAndTakesLeftAndRightTurns) {
    Engine engine;
    std::string error;
    auto colliders = engine.resources().Load<Template>("Boats/Colliders3", error);
    auto course = engine.resources().Load<Template>("Training/Course", error);
    auto boatAnimations = engine.resources().Load<AnimatorController>("Training/Boat", error);
    ASSERT_TRUE(colliders && course && boatAnimations) << error;
    auto* shape = colliders->prototype()->GetComponentInChildren<BoxCollider2D>(true);
    ASSERT_NE(shape, nullptr);
    Course c = ReadCourse(*course->prototype(), shape->size * 0.5f);

    nlohmann::json fields = SceneFields("Training", "TrainingController");
    float speed = fields.value("speed", 0.0f), minSpeed = fields.value("minSpeed", 0.0f),
          maxSpeed = fields.value("maxSpeed", 0.0f);
    ASSERT_GT(speed, 0);
    ASSERT_LT(minSpeed, maxSpeed);
    float p = std::clamp((speed - minSpeed) / (maxSpeed - minSpeed), 0.0f, 1.0f);
    Timing timing{speed, TurnClipSeconds(*boatAnimations) / (1.5f + 0.25f * p), 0.6f - 0.2f * p};
    ASSERT_GT(timing.turnSeconds, 0);

    EXPECT_TRUE(Passable(c, 1, timing));
    EXPECT_GE(c.length / speed, 40);
    EXPECT_LE(c.length / speed, 60);
    // Rocks in every lane, and places where only a quick lane change gets through.
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_FALSE(c.lanes[lane].empty()) << "lane " << lane << " is never blocked";
    Timing slow = timing;
    slow.turnSeconds *= 4;
    EXPECT_FALSE(Passable(c, 1, slow)) << "the course asks for quick lane changes somewhere";
}

} // namespace
