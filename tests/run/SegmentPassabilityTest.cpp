// Every segment can be sailed through by a player who changes lanes in time, at the slowest and
// at the fastest speed of the boat; so can the training's course, at its one speed.
//
// The course and the lane changes are the ones the autopilot plans with (run/LaneCourse). The
// search enters each segment one unit before its near end in any lane, with no change under
// way, and must reach one unit before its far end with none under way, where the next segment's
// search begins: so any segment can follow any other.

#include "platform/anim/AnimatorController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "run/LaneCourse.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>

using namespace platform;

namespace {

using game::LaneBlock;
using game::LaneTiming;
using Course = game::LaneCourse;

bool Passable(const Course& course, int startLane, const LaneTiming& timing) {
    game::LaneState state;
    state.lane = startLane;
    return game::PlanLanes(course, -1, course.length - 1, state, timing).clear;
}

// `boat`: half extents of the boat's trigger shape.
Course ReadCourse(const GameObject& segment, Vec2 boat) {
    EXPECT_NE(segment.transform().Find("End"), nullptr) << segment.name() << " has no end marker";
    return game::ReadLaneCourse(segment, boat);
}

// The first object of the scene `name` that has a component of `type`, and that component.
std::pair<nlohmann::json, nlohmann::json> SceneComponent(const std::string& name, const std::string& type) {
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
                    return {o, c};
        if (o.contains("children"))
            for (const auto& child : o.at("children"))
                stack.push_back(&child);
    }
    return {nlohmann::json::object(), nlohmann::json::object()};
}

// The fields the scene `name` sets on its first component of `type`.
nlohmann::json SceneFields(const std::string& name, const std::string& type) {
    return SceneComponent(name, type).second.value("fields", nlohmann::json::object());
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
        TestEngine engine;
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
        auto [camera, view] = SceneComponent("Marlune", "Camera");
        ASSERT_TRUE(camera.contains("position")) << "no camera in the scene";
        viewAhead = camera.at("position")[1].get<float>() +
                    view.value("fields", nlohmann::json::object()).value("orthographicSize", 0.0f);
        ASSERT_GT(viewAhead, 0);

        for (int n = 1; n <= 70; ++n) {
            auto segment = engine.resources().Load<Template>("Segments/" + std::to_string(n), error);
            ASSERT_TRUE(segment) << error;
            courses[n - 1] = ReadCourse(*segment->prototype(), boat);
        }
        ready = true;
    }
    void SetUp() override { ASSERT_TRUE(ready) << "the content could not be read"; }

    // p 0 is the slowest speed, 1 the fastest; `slowness` stretches every lane change.
    static LaneTiming At(float p, float slowness = 1) {
        return LaneTiming::At(p, minSpeed, maxSpeed, slowness * turnClip);
    }

    static inline bool ready = false;
    static inline Vec2 boat;
    static inline float turnClip = 0;
    static inline float minSpeed = 6, maxSpeed = 12; // the boat's construction values, unless the scene says
    static inline float viewAhead = 0;               // the top of the view ahead of the boat, units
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
            for (const LaneBlock& b : courses[n - 1].lanes[lane]) {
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

// A quick human at the top speed: a lane change can start only 0.25 s after what forces it came
// into view at the top of the screen, and the player sees no farther. Released enemies move as
// in play. Each segment alone from each lane, and after every other segment.
TEST_F(Segments, AQuickPlayerWhoOnlySeesTheScreenGetsThroughEveryOneAndEveryPair) {
    LaneTiming top = At(1);
    // A thing is in view once its near edge is below the top of the view; a lane is closed from
    // where the boat's shape meets that edge, half the boat's length earlier.
    float lookahead = viewAhead + boat.y - top.speed * 0.25f;
    ASSERT_GT(lookahead, 0);
    auto sail = [&](const Course& course, int lane) {
        game::LaneState state;
        state.lane = lane;
        return game::SailOnline(course, -1, course.length - 1, state, top, lookahead);
    };
    for (int n = 1; n <= 70; ++n)
        for (int lane = 0; lane < 3; ++lane) {
            const Course& c = courses[n - 1];
            float caught = sail(c, lane);
            EXPECT_GE(caught, c.length - 1)
                << "segment " << n << " from lane " << lane << ": caught at " << caught;
        }
    // Alone, at the slowest and a middle speed too: the view reaches farther, the turns take longer.
    for (float p : {0.0f, 0.5f}) {
        LaneTiming slower = At(p);
        for (int n = 1; n <= 70; ++n)
            for (int lane = 0; lane < 3; ++lane) {
                const Course& c = courses[n - 1];
                game::LaneState state;
                state.lane = lane;
                EXPECT_EQ(game::SailOnline(c, -1, c.length - 1, state, slower,
                                           viewAhead + boat.y - slower.speed * 0.25f),
                          c.length - 1)
                    << "segment " << n << " from lane " << lane << " at speed position " << p;
            }
    }
    int failures = 0;
    for (int a = 1; a <= 70; ++a)
        for (int b = 1; b <= 70; ++b) {
            Course pair = courses[a - 1];
            pair.Append(courses[b - 1], courses[a - 1].length);
            pair.length += courses[b - 1].length;
            float caught = sail(pair, 1);
            if (caught < pair.length - 1 && ++failures <= 20)
                ADD_FAILURE() << "segment " << b << " after " << a << ": caught at "
                              << caught - courses[a - 1].length << " into " << b;
        }
    EXPECT_EQ(failures, 0);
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
    // Seen in time, the crossing is made; seen too late, the same gates catch the boat.
    game::LaneState left;
    left.lane = 0;
    Course open = gates(fastCrossing + 0.3f);
    EXPECT_EQ(game::SailOnline(open, -1, open.length - 1, left, At(1), 12), open.length - 1);
    EXPECT_LT(game::SailOnline(open, -1, open.length - 1, left, At(1), 1), open.length - 1);
}

// The training's fixed course, at the training's one speed, from the middle lane where the boat
// starts: passable, 40 to 60 seconds long, and asking for lane changes both ways.
TEST(TrainingCourse, CanBeSailedFromTheStartAndTakesLeftAndRightTurns) {
    TestEngine engine;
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
    LaneTiming timing = LaneTiming::At(p, minSpeed, maxSpeed, TurnClipSeconds(*boatAnimations));
    timing.speed = speed;
    ASSERT_GT(timing.turnSeconds, 0);

    EXPECT_TRUE(Passable(c, 1, timing));
    EXPECT_GE(c.length / speed, 40);
    EXPECT_LE(c.length / speed, 60);
    // Rocks in every lane, and places where only a quick lane change gets through.
    for (int lane = 0; lane < 3; ++lane)
        EXPECT_FALSE(c.lanes[lane].empty()) << "lane " << lane << " is never blocked";
    LaneTiming slow = timing;
    slow.turnSeconds *= 4;
    EXPECT_FALSE(Passable(c, 1, slow)) << "the course asks for quick lane changes somewhere";

    // A quick player who only sees the screen gets through too.
    auto [camera, view] = SceneComponent("Training", "Camera");
    ASSERT_TRUE(camera.contains("position")) << "no camera in the training";
    float viewAhead = camera.at("position")[1].get<float>() +
                      view.value("fields", nlohmann::json::object()).value("orthographicSize", 0.0f);
    game::LaneState middle;
    EXPECT_EQ(
        game::SailOnline(c, -1, c.length - 1, middle, timing, viewAhead + shape->size.y / 2 - speed * 0.25f),
        c.length - 1);
}

} // namespace
